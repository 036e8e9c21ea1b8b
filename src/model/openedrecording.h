#pragma once

#include "model/storedrecords.h"
#include "model/wholerecording.h"

#include <memory>

// The recording in the window as the chart reads it: the state record's store
// (model/storedrecords.h), or, for a file of more records than the store holds, once its
// index has been read, the whole recording (model/wholerecording.h).
class OpenedRecording {
public:
    explicit OpenedRecording(const ChartState& state) : m_stored(state) {}

    const RecordSource& records() const
    {
        if (m_whole)
            return *m_whole;
        return m_stored;
    }
    StoredRecords& stored() { return m_stored; }
    const StoredRecords& stored() const { return m_stored; }
    // The records after the store's, once read; null before and for a file the store holds.
    WholeRecording* whole() { return m_whole.get(); }
    void setWhole(std::unique_ptr<WholeRecording> whole) { m_whole = std::move(whole); }

private:
    StoredRecords m_stored;
    std::unique_ptr<WholeRecording> m_whole;
};
