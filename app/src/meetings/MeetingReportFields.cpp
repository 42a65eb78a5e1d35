// The transcript inside is read with its own strict rules, so a report whose transcript is
// ill-typed is no report, as the report's own reader will judge it.
#include "meetings/MeetingReportFields.h"

#include "core/IsoDate.h"
#include "meetings/MeetingTranscript.h"

#include <nlohmann/json.hpp>

namespace quillmore {

using json = nlohmann::json;

std::optional<MeetingReportFields::Stage> MeetingReportFields::stageNamed(const QString& raw) {
    static const struct {
        const char* raw;
        Stage stage;
    } kStages[] = {{"transcribing", Stage::transcribing},
                   {"needsYou", Stage::needsYou},
                   {"analyzing", Stage::analyzing},
                   {"ready", Stage::ready},
                   {"failed", Stage::failed}};
    for (const auto& row : kStages)
        if (raw == QLatin1String(row.raw)) return row.stage;
    return std::nullopt;
}

std::optional<MeetingReportFields> MeetingReportFields::decode(const QByteArray& bytes) {
    const json report = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!report.is_object()) return std::nullopt;
    const auto has = [&](const char* key, bool (json::*is)() const noexcept) {
        const auto found = report.find(key);
        return found != report.end() && ((*found).*is)();
    };
    // The keys a report always holds, each of its type.
    if (!has("started", &json::is_string) || !has("stage", &json::is_string) || !has("note", &json::is_string) ||
        !has("mistakes", &json::is_array) || !has("clarity", &json::is_array) || !has("natural", &json::is_array) ||
        !has("phrases", &json::is_array) || !has("checked", &json::is_number_integer) ||
        !has("skippedUnclear", &json::is_number_integer))
        return std::nullopt;
    MeetingReportFields fields;
    const auto started = parseIsoDateTime(QString::fromStdString(report["started"].get<std::string>()));
    const auto stage = stageNamed(QString::fromStdString(report["stage"].get<std::string>()));
    if (!started || !stage) return std::nullopt;
    fields.started = *started;
    fields.stage = *stage;
    fields.mistakes = static_cast<qint64>(report["mistakes"].size());
    if (const auto title = report.find("title"); title != report.end() && !title->is_null()) {
        if (!title->is_string()) return std::nullopt;
        fields.title = QString::fromStdString(title->get<std::string>());
    }
    if (const auto transcript = report.find("transcript"); transcript != report.end() && !transcript->is_null()) {
        const auto read = MeetingTranscript::fromJson(*transcript);
        if (!read) return std::nullopt;
        fields.transcriptSeconds = read->seconds;
    }
    return fields;
}

}  // namespace quillmore
