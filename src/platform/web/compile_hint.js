//# allFunctionsCalledOnLoad
// Put first in the program's .js: the browser compiles all of it while it
// arrives, off the page's thread, instead of each function at its first call.
