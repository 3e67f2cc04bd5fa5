#pragma once
// What a media library's load needs made first.
//
// Starting a thread waits while any other thread of the process loads a library: glibc sets up
// the new thread's thread-local storage under the loader's lock, which a load holds while it
// maps and relocates the library and everything it pulls in (Qt Multimedia with GStreamer,
// FFmpeg: tens of milliseconds, more in a fresh home). So the threads that the UI thread would
// otherwise start on demand beside such a load are started before it: the background pool's,
// the picture cache's worker and the image host's network manager's. Called on the UI thread
// before a load is handed to the pool; cheap once they are there.

namespace kavri {

void makeThreadsBeforeLibraryLoad();

} // namespace kavri
