// The personal dictionary as the engine holds it: the words the checker accepts as correctly
// spelled, read with list_words and changed with add_word and remove_word. The app keeps no copy
// on disk and shows the list exactly as the engine returned it. Main thread.
#pragma once

#include <QObject>
#include <QStringList>

namespace quillmore {

class EngineClient;

class DictionaryModel : public QObject {
    Q_OBJECT

public:
    explicit DictionaryModel(EngineClient& engine, QObject* parent = nullptr);

    const QStringList& words() const { return words_; }
    // The words that hold `filter` (spaces and tabs trimmed; regardless of case), in list order;
    // all of them for an empty filter.
    QStringList shown(const QString& filter) const;

    // Reads the list again; a failure empties it.
    void reload();
    // Adds a typed word, trimmed; a blank text sends nothing. The checker is told at once.
    void add(const QString& typed);
    // Takes a listed word away at once, then from the engine; the checker is told when it answers.
    void remove(const QString& word);

signals:
    void changed();

private:
    void setWords(QStringList words);

    EngineClient& engine_;
    QStringList words_;
    QStringList lowered_;  // words_ lowercased under the current locale, for the filter
};

}  // namespace quillmore
