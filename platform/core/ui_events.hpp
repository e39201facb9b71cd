#pragma once
// The UI pointer phase (frame phase 3, before the collider hooks): pointer-down and pointer-up
// hooks on UI elements, button clicks, and scroll-view drags.

namespace tapland {

class Runtime;

// Sets runtime.ui_events. The phase keeps its state (the pressed element, a tracked scroll
// view) between frames and forgets it when the scene is replaced.
void bind_ui_events(Runtime& runtime);

}  // namespace tapland
