/*
 * Supplies the class definitions that the test classes' header relies on.
 */
#include "tests/runtime/test_classes.h"

PF_DEFINE_CLASS(TestShape)
PF_DEFINE_CLASS(TestSquare)
