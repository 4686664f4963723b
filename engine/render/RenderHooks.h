#pragma once
// Connects the render library to the node tree once: the director's cache purge frees the
// render caches, and edit boxes show their text in real labels. GLView::create and the
// texture cache's first use call it; start-up code may call it early. Safe to call again.

namespace engine {

void installRenderHooks();

}  // namespace engine
