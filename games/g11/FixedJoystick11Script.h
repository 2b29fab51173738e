#pragma once
// The joystick fixed in its place on the screen: the joystick as it is.
#include "games/g11/Joystick11Script.h"

class FixedJoystick11Script : public Joystick11Script {};
