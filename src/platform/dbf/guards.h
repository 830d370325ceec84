#pragma once

#include "platform/dbf/table.h"

namespace dbf {

// Puts a table back on the record it stood on when made, however the scope
// ends: readers that walk a table must not move what the others stand on.
class KeepRecord {
public:
    explicit KeepRecord(Table& t)
        : t_(t)
        , rec_(t.recNo())
    { }
    KeepRecord(const KeepRecord&) = delete;
    KeepRecord& operator=(const KeepRecord&) = delete;
    ~KeepRecord() { t_.goTo(rec_); }

private:
    Table& t_;
    int rec_;
};

// Releases a table's locks however the write ends.
class UnlockAtEnd {
public:
    explicit UnlockAtEnd(Table& t)
        : t_(t)
    { }
    UnlockAtEnd(const UnlockAtEnd&) = delete;
    UnlockAtEnd& operator=(const UnlockAtEnd&) = delete;
    ~UnlockAtEnd() { t_.unlock(); }

private:
    Table& t_;
};

} // namespace dbf
