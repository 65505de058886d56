// The page's half of the web backend, its storage: the record file's text in
// localStorage.
mergeInto(LibraryManager.library, {
  sky_storage_load: function (key, limit, tooLarge) {
    var text = null;
    try {
      text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
      text = null;
    }
    if (text === null) return 0;
    // Each UTF-16 unit is at least one byte: a long text is refused uncounted.
    if (text.length > limit || lengthBytesUTF8(text) > limit) {
      HEAP32[tooLarge >> 2] = 1;
      return 0;
    }
    var size = lengthBytesUTF8(text) + 1;
    var p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
  },

  sky_storage_save: function (key, text) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
      return 1;
    } catch (e) {
      return 0;
    }
  },
});
