#pragma once
// Native dialogs on a desktop: SDL message boxes with one, two or three buttons. No SDL type
// appears here.

namespace tapland {

class Dialogs;

// Makes `dialogs` show its dialogs as SDL message boxes (the box blocks until answered; the
// button's action runs on the next frame). Pickers stay drawn by the game.
void bind_native_dialogs(Dialogs& dialogs);

}  // namespace tapland
