// Reads what the app log gained since a mark, for tests that check log lines.
#pragma once

#include "base/Log.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace quillmore::testing {

class LogReader {
public:
    LogReader() { mark_ = size(); }
    // The lines written since the reader was made, without their time stamps.
    QStringList lines() const {
        Log::flush();
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly)) return {};
        file.seek(mark_);
        QStringList out;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts))
            out << line.section(' ', 1);
        return out;
    }
    int count(const QString& text) const {
        int n = 0;
        for (const QString& line : lines()) n += line == text;
        return n;
    }

private:
    static QString path() { return QDir(Log::directory()).filePath("app.log"); }
    static qint64 size() {
        Log::flush();
        return QFileInfo(path()).size();
    }
    qint64 mark_ = 0;
};

}  // namespace quillmore::testing
