// The asset catalogue: every picture, sound and cursor of the game, one accessor each.
//
// An accessor loads its asset on first use from the resources folder (the picture or sound file
// named after the accessor, with ".png" or ".wav") or from the application's resource file (the
// cursors, by number) and keeps it; every later call returns the same object. An asset that
// cannot be had is none (nullptr). A missing picture or cursor is looked for again at every
// call, so it is loaded once its file appears; a picture whose file is there but does not load
// stays none for the rest of the run, as does a sound, which is looked for only once.
// CellBlockPict, PlayerPict and SelectPict are drawn with their white pixels left out
// (transparency mode 1).
#pragma once

#include "platform/MouseCursor.h"
#include "platform/Picture.h"
#include "platform/Sound.h"

platform::SoundPtr SoundVolSnd();
platform::PicturePtr IconPict();
platform::PicturePtr ZentorikPict();
platform::PicturePtr TargetSystemPict();
platform::PicturePtr BackPict();
platform::PicturePtr CellTypePict();
platform::PicturePtr CellBlockPict();
platform::PicturePtr WheelPict();
platform::PicturePtr WheelMaskPict();
platform::PicturePtr WheelCenterPict();
platform::PicturePtr PlayerPict();
platform::SoundPtr Wheel1Snd();
platform::SoundPtr Wheel2Snd();
platform::SoundPtr Wheel3Snd();
platform::SoundPtr MoveSnd();
platform::SoundPtr TurnSnd();
platform::SoundPtr Stop1Snd();
platform::SoundPtr Stop2Snd();
platform::PicturePtr ResultPict();
platform::PicturePtr SelectPict();
platform::PicturePtr SelectMaskPict();
platform::PicturePtr TurnPict();
platform::PicturePtr TypePict();
platform::PicturePtr HoldPict();
platform::PicturePtr HelpPict();
platform::PicturePtr PanelMaskPict();
platform::SoundPtr EndSnd();
platform::PicturePtr StartPictN();
platform::PicturePtr StartPictR();
platform::PicturePtr StartMaskPict();
platform::PicturePtr StartPictD();
platform::PicturePtr GameTypePict();
platform::PicturePtr PlayerEntry0Pict();
platform::PicturePtr PlayerEntry1Pict();
platform::SoundPtr ButtonSnd();
platform::SoundPtr SilenceSnd();
platform::MouseCursorPtr ButtonCursor();
platform::MouseCursorPtr NopCursor();

// The releases at the end of the process, after the event loop has stopped: the cached sounds in
// the order above, then the two cursors. Each released accessor is back where it started, so a
// later call would look for its asset again. The pictures stay until the process ends.
void ReleaseAssets();
