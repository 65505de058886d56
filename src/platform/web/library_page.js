// The page's half of the web backend, what the program tells the page
// around it: warnings for its console, and that the game ended.
mergeInto(LibraryManager.library, {
  sky_console_warn: function (text) {
    console.warn(UTF8ToString(text));
  },

  sky_game_ended: function (status) {
    if (window.skyEnded) window.skyEnded(status);
  },
});
