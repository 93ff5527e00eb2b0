#pragma once
// Names of in-world events, platform notifications and their user-info keys. Description files name
// them by their text, so each constant's text is its own name.

#define ZU_NAME(name) inline constexpr const char name[] = #name;

// In-world events, dispatched to rules.
ZU_NAME(kZuLookAtItemEvent)
ZU_NAME(kZuDescribeItemEvent)
ZU_NAME(kZuOffDescribeItemEvent)
ZU_NAME(kZuUseItemBeforeApproachEvent)
ZU_NAME(kZuUseItemWithBeforeApproachEvent)
ZU_NAME(kZuTakeItemBeforeApproachEvent)
ZU_NAME(kZuUseItemEvent)
ZU_NAME(kZuUseItemWithEvent)
ZU_NAME(kZuTakeItemEvent)
ZU_NAME(kZuAboutToTakeItemEvent)
ZU_NAME(kZuOffTakeItemEvent)
ZU_NAME(kZuAboutToUseItemWithEvent)
ZU_NAME(kZuOffUseItemWithEvent)
ZU_NAME(kZuStartDragEvent)
ZU_NAME(kZuDraggingEvent)
ZU_NAME(kZuEndDragEvent)
ZU_NAME(kZuWalkToEvent)
ZU_NAME(kZuPlaceItemEvent)
ZU_NAME(kZuItemEnteredRoomEvent)
ZU_NAME(kZuCollideWhenEnteredEvent)
ZU_NAME(kZuCollideWhenEnteredHeadingNorthEvent)
ZU_NAME(kZuCollideWhenEnteredHeadingEastEvent)
ZU_NAME(kZuCollideWhenEnteredHeadingSouthEvent)
ZU_NAME(kZuCollideWhenEnteredHeadingWestEvent)
ZU_NAME(kZuCollideWhenExitedEvent)
ZU_NAME(kZuCollideWhenExitedHeadingNorthEvent)
ZU_NAME(kZuCollideWhenExitedHeadingEastEvent)
ZU_NAME(kZuCollideWhenExitedHeadingSouthEvent)
ZU_NAME(kZuCollideWhenExitedHeadingWestEvent)
ZU_NAME(kZuDialogChoiceEvent)

// Platform notifications.
ZU_NAME(kZuClickEvent)
ZU_NAME(kZuDragEvent)
ZU_NAME(kZuScriptTerminated)
ZU_NAME(kZuItemStartedSpeakingNotification)
ZU_NAME(kZuItemStoppedSpeakingNotification)
ZU_NAME(kZuSoundOccurredNotification)
ZU_NAME(kZuRoomChangedNotification)
ZU_NAME(kZuPathComputedNotification)
ZU_NAME(kZuDialogChoiceNotification)
ZU_NAME(kZuInventoryDidOpenNotification)
ZU_NAME(kZuInventoryDidCloseNotification)
ZU_NAME(kZuSkippedNotification)
ZU_NAME(kZuPuzzleWasActivated)
ZU_NAME(kZuPuzzleWasSolved)
ZU_NAME(kZuWarmedUpNotification)
ZU_NAME(kZuDidPassUnitTests)

// User-info keys.
ZU_NAME(kZuLocalizedSpeechTextKey)
ZU_NAME(kZuSpeechColorKey)
ZU_NAME(kZuSoundKey)
ZU_NAME(kZuDialogContextKey)
ZU_NAME(kZuContextKey)

#undef ZU_NAME
