// SDL's browser audio calls these two emscripten helpers from its inline script, which the linker
// cannot see; depending on them here keeps them in the page.
mergeInto(LibraryManager.library, {
  zellory_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  zellory_keep_sdl_helpers: function() {},
});
