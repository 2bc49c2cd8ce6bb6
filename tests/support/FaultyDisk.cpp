/*
 * Puts a layer over SQLite's default file system (VFS) that forwards each call and interferes only
 * when one named file is opened or written. The constructor notes the file and fault in globals,
 * then registers the layer as the default. From then on an open goes through layerOpen, which
 * wraps the real file in a LayerFile, and later reads, writes and locks arrive through kMethods
 * and are passed to that real file. Because the state is global, only one FaultyDisk may exist at
 * a time. The destructor makes the real file system the default again.
 */
#include "FaultyDisk.h"

#include "platform/db/Database.h"

#include <QByteArray>
#include <cstring>
#include <sqlite3.h>

namespace testsupport {

namespace {

sqlite3_vfs* g_real = nullptr;   // the engine's own file system, which the layer passes on to
// SQLite links this struct into its list of file systems rather than copying it, so it must
// outlive the registration; hence a global and not a local of the constructor.
sqlite3_vfs g_layer;
QByteArray g_name;               // the file in trouble, as its path ends
DiskFault g_fault = DiskFault::ReadOnly;

// What SQLite holds as a plain sqlite3_file pointer. `base` must stay the first member, since the
// methods cast that pointer back to a LayerFile.
struct LayerFile {
    sqlite3_file base;
    sqlite3_file* real;   // allocated right after this struct
    // Decided once in layerOpen and kept until the file is closed.
    bool faulty;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<LayerFile*>(f)->real; }

// Matches on the end of the path, ignoring case, with the slash included so that a longer name
// does not match. For "a.db", "/tmp/x/A.db" and "/tmp/x/a.db-journal" match, but "/tmp/x/ba.db"
// does not. SQLite passes a null name for temporary files, which are left alone.
bool namesTheFile(const char* path)
{
    if (!path) return false;
    const QByteArray p = QByteArray(path).toLower();
    const QByteArray n = g_name.toLower();
    return p.endsWith("/" + n) || p.endsWith("/" + n + "-journal");
}

int fileClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int fileRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
// With a full disk the write is refused before it reaches the real file, so the bytes there stay
// as they were. The read-only fault needs no test here: layerOpen has already opened the real file
// without write access.
int fileWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    if (reinterpret_cast<LayerFile*>(f)->faulty && g_fault == DiskFault::Full) return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); }
int fileSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int fileLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int fileUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int fileReserved(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int fileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int fileSector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int fileDevice(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int fileShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) { return real(f)->pMethods->xShmMap(real(f), i, s, e, p); }
int fileShmLock(sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
void fileShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int fileShmUnmap(sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }
int fileFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); }
int fileUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

// Version 3 of the method table, which takes in the shared-memory methods (version 2) and the
// fetch pair (version 3). The entries are matched by position, so their order must follow
// sqlite3_io_methods.
const sqlite3_io_methods kMethods = {3, fileClose, fileRead, fileWrite, fileTruncate, fileSync, fileSize,
                                     fileLock, fileUnlock, fileReserved, fileControl, fileSector, fileDevice,
                                     fileShmMap, fileShmLock, fileShmBarrier, fileShmUnmap, fileFetch, fileUnfetch};

// SQLite supplies one block of szOsFile bytes at `f`: the LayerFile takes the front and the real
// file system's own structure the rest.
int layerOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* file = reinterpret_cast<LayerFile*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->faulty = namesTheFile(name);
    // For the read-only fault the read-write and create bits are swapped for read-only and the
    // other flags kept: 0x106 (read-write, create, main database) becomes 0x101. The real open
    // fills outFlags from what it was asked, and that is how SQLite learns that the file cannot be
    // written.
    int asked = flags;
    if (file->faulty && g_fault == DiskFault::ReadOnly)
        asked = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    // Cleared first so that an open that fails early leaves a null method table, not leftover
    // bytes, for the test after the call.
    std::memset(file->real, 0, size_t(g_real->szOsFile));
    const int rc = g_real->xOpen(g_real, name, file->real, asked, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open. Copying the real
    // file's state keeps fileClose from calling through a null table.
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
}

// From here on the calls go straight through, for the file in trouble too. Each passes g_real in
// place of the layer, because the real functions expect their own VFS structure.
int layerDelete(sqlite3_vfs*, const char* n, int s) { return g_real->xDelete(g_real, n, s); }
int layerAccess(sqlite3_vfs*, const char* n, int fl, int* r) { return g_real->xAccess(g_real, n, fl, r); }
int layerFullPath(sqlite3_vfs*, const char* n, int size, char* out) { return g_real->xFullPathname(g_real, n, size, out); }
void* layerDlOpen(sqlite3_vfs*, const char* n) { return g_real->xDlOpen(g_real, n); }
void layerDlError(sqlite3_vfs*, int n, char* m) { g_real->xDlError(g_real, n, m); }
void (*layerDlSym(sqlite3_vfs*, void* h, const char* s))(void) { return g_real->xDlSym(g_real, h, s); }
void layerDlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int layerRandom(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int layerSleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int layerTime(sqlite3_vfs*, double* t) { return g_real->xCurrentTime(g_real, t); }
int layerLastError(sqlite3_vfs*, int n, char* m) { return g_real->xGetLastError(g_real, n, m); }
int layerTime64(sqlite3_vfs*, sqlite3_int64* t) { return g_real->xCurrentTimeInt64(g_real, t); }

} // namespace

FaultyDisk::FaultyDisk(const QString& fileName, DiskFault fault)
{
    // Connections kept idle were opened without the layer.
    platform::db::closeIdleConnections();
    // Must be looked up before the layer is registered; afterwards the default would be the layer
    // itself and each call would forward to itself without end.
    g_real = sqlite3_vfs_find(nullptr);
    g_name = fileName.toUtf8();
    g_fault = fault;
    // Clears what an earlier FaultyDisk left, so fields not set below are null.
    g_layer = sqlite3_vfs{};
    g_layer.iVersion = 2;
    // Room for both structures in SQLite's single allocation. With a 24-byte LayerFile and a real
    // size of 120, each open file gets 144 bytes.
    g_layer.szOsFile = int(sizeof(LayerFile)) + g_real->szOsFile;
    g_layer.mxPathname = g_real->mxPathname;
    g_layer.zName = "zav-faulty-disk";
    g_layer.xOpen = layerOpen;
    g_layer.xDelete = layerDelete;
    g_layer.xAccess = layerAccess;
    g_layer.xFullPathname = layerFullPath;
    g_layer.xDlOpen = layerDlOpen;
    g_layer.xDlError = layerDlError;
    g_layer.xDlSym = layerDlSym;
    g_layer.xDlClose = layerDlClose;
    g_layer.xRandomness = layerRandom;
    g_layer.xSleep = layerSleep;
    g_layer.xCurrentTime = layerTime;
    g_layer.xGetLastError = layerLastError;
    g_layer.xCurrentTimeInt64 = layerTime64;
    // The 1 makes the layer the default, so connections that name no file system are opened
    // through it.
    sqlite3_vfs_register(&g_layer, 1);
}

FaultyDisk::~FaultyDisk()
{
    // Idle connections made meanwhile still point into g_layer, so they are closed before it is
    // unregistered.
    platform::db::closeIdleConnections();
    sqlite3_vfs_unregister(&g_layer);
    // Registering a file system that is already known is allowed and simply makes it the default
    // again.
    sqlite3_vfs_register(g_real, 1);
}

} // namespace testsupport
