// Functions the module's C++ calls in the page. Each names what it needs from
// emscripten's own library, which links only what something names.
mergeInto(LibraryManager.library, {
  // SDL's sound code resumes the browser's audio after the first tap or key
  // through these, but does not name them itself.
  agency_web_sound_ready__deps: ['$autoResumeAudioContext', '$dynCall'],
  agency_web_sound_ready: function () {},
});
