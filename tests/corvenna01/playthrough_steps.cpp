#include "tests/corvenna01/playthrough_steps.h"

namespace {

// The satchel's tab, which shows at the bottom of the screen while it is closed.
const Spot kSatchelTab = screen(240, 312);

}  // namespace

const std::vector<PlayStep>& corvenna01Playthrough() {
    static const std::vector<PlayStep> steps = {
        // New: the hall, Tolliver and his satchel; the intro tilts the view level and lights the lamp.
        {PlayStep::Button, {}, "New",
         {"menu=closed", "room=generalAssemblyHall", "tilt=0", "player~(240, 260)", "scale=0.87", "camera=(0, 0)",
          "inventory=tolliversInventory.invitation", "state:generalAssemblyHall.lamp=on", "sounds^click.wav",
          "music=hall_theme.wav", "said=tolliver: intro.line | mira: intro.mira", "puzzle:session=active",
          "puzzle:briefing=active", "puzzle:askedUsher=active", "puzzle:invitationReady=inactive"}},
        // A tap on the floor walks him there, his steps sounding on the parquet; he stays facing that way.
        {PlayStep::Tap, {room(330, 290)}, "", {"player~(330, 290)", "sounds^step_wood.wav", "sprite=stand_e"}},
        // The portrait, tapped from afar and from close by.
        {PlayStep::Tap, {room(144, 130)}, "", {"said=tolliver: portrait.far", "player~(330, 290)"}},
        {PlayStep::Tap, {room(130, 250)}, "", {"player~(130, 250)", "sprite=stand_w"}},
        {PlayStep::Tap, {room(144, 130)}, "", {"said=tolliver: portrait.near"}},
        // The lamp, used: he walks over and switches it off.
        {PlayStep::Tap, {room(392, 160)}, "", {"state:generalAssemblyHall.lamp=off", "player~(392, 240)"}},
        // The notice board tells him what the invitation needs; the second puzzle opens.
        {PlayStep::Tap, {room(244, 120)}, "",
         {"said=tolliver: notice.read", "puzzle:readNotice=solved", "puzzle:briefing=solved",
          "puzzle:askedUsher=active", "puzzle:invitationReady=active", "puzzle:signed=active", "puzzle:sealed=active",
          "player~(244, 208)", "scale=0.75"}},
        {PlayStep::Tap, {room(244, 120)}, "", {"said=tolliver: notice.again", "puzzle:readNotice=solved"}},
        // Mira, across the podium: the camera glides after him, and she talks.
        {PlayStep::Tap, {room(560, 180)}, "",
         {"player~(594, 226)", "camera=(241, 0)", "said=tolliver: tolliver.hello",
          "offered=usherTalk.who,usherTalk.chamber,usherTalk.bye"}},
        {PlayStep::Pick, {}, "usherTalk.who", {"said=mira: mira.who", "offered=usherTalk.who,usherTalk.chamber,usherTalk.bye"}},
        {PlayStep::Pick, {}, "usherTalk.chamber",
         {"said=mira: mira.chamber", "puzzle:askedUsher=solved",
          "offered=usherTalk.who,usherTalk.seal,usherTalk.ink,usherTalk.bye"}},
        {PlayStep::Pick, {}, "usherTalk.seal", {"said=mira: mira.seal", "offered=usherTalk.who,usherTalk.ink,usherTalk.bye"}},
        {PlayStep::Pick, {}, "usherTalk.bye",
         {"said=mira: mira.bye", "offered=-", "enabled=usherTalk.who,usherTalk.ink,usherTalk.bye"}},
        // Back west along the hall and under the arch, where the draught is felt, into the cloister.
        {PlayStep::Tap, {room(300, 300)}, "", {"player~(300, 300)", "camera=(122, 0)"}},
        {PlayStep::Tap, {room(140, 262)}, "", {"player~(140, 262)", "camera=(3, 0)"}},
        {PlayStep::Tap, {room(24, 150)}, "",
         {"room=cloister", "player~(410, 262)", "camera=(0, 0)", "said^mira: draught.mira", "music=cloister_theme.wav"}},
        // The stepping stone out in the fountain cannot be reached: he goes as near as the lawn lets him.
        {PlayStep::Tap, {room(268, 262)}, "", {"player~(270, 280)", "sprite=stand_w", "room=cloister"}},
        // The bell: two rings, the pigeon stays; the third sends it off and a quill drops onto the lawn.
        {PlayStep::Tap, {room(70, 200)}, "",
         {"sounds^bell.wav", "sounds^step_grass.wav", "counter:bellRings=1", "said=tolliver: bell.ring"}},
        {PlayStep::Tap, {room(70, 200)}, "", {"counter:bellRings=0", "in:cloister.quill=-"}},
        {PlayStep::Tap, {room(70, 200)}, "",
         {"flag:quillFell=YES", "in:cloister.quill=cloister", "said=tolliver: bell.pigeon"}},
        {PlayStep::Tap, {room(70, 200)}, "", {"said=tolliver: bell.enough", "counter:bellRings=0"}},
        // The quill, dragged into the satchel: he walks to it and takes it.
        {PlayStep::Drag, {room(120, 288), kSatchelTab}, "",
         {"inventory=tolliversInventory.invitation,cloister.quill", "state:cloister.quill=inventory",
          "in:cloister.quill=tolliversInventory", "satchel=closed"}},
        // Back to the hall; its music again.
        {PlayStep::Tap, {room(465, 160)}, "", {"room=generalAssemblyHall", "player~(130, 256)", "music=hall_theme.wav"}},
        // East along the hall, round the podium, through the door into the silent archive.
        {PlayStep::Tap, {room(470, 305)}, "", {"player~(470, 305)", "camera=(120, 0)"}},
        // At the podium he looks down the west wing of the hall, then the east wing: the view shifts.
        {PlayStep::Tap, {room(480, 250)}, "", {"player~(480, 304)", "camera=(130, 0)", "said=tolliver: podium.look"}},
        {PlayStep::Tap, {room(480, 250)}, "", {"player~(480, 304)", "camera=(350, 0)"}},
        {PlayStep::Tap, {room(580, 296)}, "", {"player~(580, 296)", "camera=(350, 0)"}},
        {PlayStep::Tap, {room(700, 262)}, "", {"player~(700, 262)", "camera=(350, 0)"}},
        {PlayStep::Tap, {room(820, 262)}, "", {"player~(820, 262)", "camera=(471, 0)"}},
        {PlayStep::Tap, {room(926, 150)}, "",
         {"room=archive", "player~(96, 262)", "camera=(0, 0)", "music=-"}},
        // The ink pot, taken with a tap; his steps sound on stone here.
        {PlayStep::Tap, {room(92, 290)}, "",
         {"inventory=tolliversInventory.invitation,cloister.quill,archive.inkpot", "sounds^step_stone.wav",
          "sounds^pickup.wav", "state:archive.inkpot=inventory"}},
        // The register, too heavy to carry, pushed onto the reading stand: now he knows about the drawer.
        {PlayStep::Drag, {room(150, 220), room(250, 240)}, "",
         {"in:archive.ledger=-", "state:archive.stand=reading", "flag:knowsDrawer=YES", "said=tolliver: ledger.read"}},
        // The drawer sticks twice and opens on the third pull; the seal rolls out.
        {PlayStep::Tap, {room(400, 170)}, "", {"counter:drawerJam=1", "sounds^drawer.wav", "said=tolliver: cabinet.stuck", "player~(386, 274)"}},
        {PlayStep::Tap, {room(400, 170)}, "", {"counter:drawerJam=0", "state:archive.cabinet=closed"}},
        {PlayStep::Tap, {room(400, 170)}, "",
         {"state:archive.cabinet=open", "in:archive.seal=archive", "said=tolliver: cabinet.open"}},
        // The satchel, opened; a look at the invitation.
        {PlayStep::Tap, {kSatchelTab}, "", {"satchel=open"}},
        {PlayStep::DoubleTap, {square(0)}, "", {"said=tolliver: tolliversInventory.invitation.plain", "satchel=open"}},
        // The ink pot, tapped in the satchel: nothing to do with it on its own, says one of the fallback lines.
        {PlayStep::Tap, {square(2)}, "", {"said=tolliver: I can't think what to do with the ink pot.", "satchel=open"}},
        // The quill dipped into the ink pot, in the satchel; then the invitation signed with it.
        {PlayStep::Drag, {square(1), square(2)}, "",
         {"inventory=tolliversInventory.invitation,archive.inkpot,inkedQuill", "in:cloister.quill=-",
          "said=tolliver: quill.dipped"}},
        {PlayStep::Drag, {square(2), square(0)}, "",
         {"state:tolliversInventory.invitation=signed", "puzzle:signed=solved", "sounds^scratch.wav",
          "puzzle:invitationReady=active"}},
        // The signed invitation, dragged onto the seal: sealed, and ready for Mira.
        {PlayStep::Drag, {square(0), room(440, 240)}, "",
         {"state:tolliversInventory.invitation=ready", "puzzle:sealed=solved", "puzzle:invitationReady=solved",
          "puzzle:admitted=active", "sounds^stamp.wav", "satchel=closed"}},
        // Back to the hall, to Mira, with the invitation.
        {PlayStep::Tap, {room(38, 150)}, "", {"room=generalAssemblyHall", "player~(880, 250)", "music=hall_theme.wav",
                                             "camera=(480, 0)"}},
        {PlayStep::Tap, {kSatchelTab}, "", {"satchel=open"}},
        {PlayStep::Drag, {square(0), room(560, 190)}, "",
         {"satchel=closed", "offered=-", "ribbon=Use the signed and sealed invitation with Mira"}, false},
        // Mira lets him in: a cut-scene, skipped with a tap; the world ends as it would have.
        {PlayStep::Skip, {}, "",
         {"said=mira: mira.admit", "in:tolliversInventory.invitation=-", "inventory=archive.inkpot,inkedQuill", "state:generalAssemblyHall.chamberDoors=open",
          "player~(480, 212)", "sprite=stand_w", "ribbon=-", "puzzle:admitted=solved", "puzzle:session=solved", "sounds=step_wood.wav"}},
    };
    return steps;
}

std::size_t corvenna01SaveStep() { return 34; }  // after the seal rolls out of the drawer
