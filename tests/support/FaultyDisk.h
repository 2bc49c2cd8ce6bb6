#pragma once
// A disk in trouble for one database file, without root or a mount: while a FaultyDisk exists,
// the engine opens every file through a layer over its own file system that makes the file
// named (in any folder, its journal included) behave as on a read-only file or a full disk. The
// program sees the engine's own errors (SQLITE_READONLY, SQLITE_FULL), as it would on a real
// disk. (A read-only file made by chmod does not bite where the tests run as root.)

#include <QString>

namespace testsupport {

enum class DiskFault {
    ReadOnly,   // the file opens for reading only: every write is refused
    Full        // every write to the file or its journal finds the disk full
};

class FaultyDisk {
public:
    FaultyDisk(const QString& fileName, DiskFault fault);
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;
};

} // namespace testsupport
