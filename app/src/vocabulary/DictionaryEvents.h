// The process-wide notice that the personal dictionary changed: the checking coordinator checks
// the focused field again on it, so a word just added stops being flagged and one removed is
// flagged again.
#pragma once

#include <QObject>

namespace quillmore {

class DictionaryEvents : public QObject {
    Q_OBJECT

public:
    static DictionaryEvents& shared();
    // Announces dictionaryChanged to every listener, at once.
    void post() { emit dictionaryChanged(); }

signals:
    void dictionaryChanged();
};

}  // namespace quillmore
