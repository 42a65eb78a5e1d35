// The model catalog: its strict format, the service's addresses, this computer's memory, and the
// rules that turn catalog, choice and memory into the wanted model and the installed file.
#include "settings/ModelDownload.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

using namespace quillmore;
using Model = ModelDownload::Model;

namespace {

// Size and hash are the same for all models, because the rules tested with them go by id, file
// name and memory.
Model model(QString id, qint64 minMemoryGB, std::optional<double> ramGB = std::nullopt) {
    return {id, id + ".gguf", "Model " + id, 1000, QString(64, 'a'), minMemoryGB, ramGB};
}

// Ids follow the position in the list: {8, 16} gives m0 needing 8 GB and m1 needing 16, so an
// expected id tells which entry won, even between equal minimums.
QList<Model> catalogOf(std::initializer_list<qint64> minimums) {
    QList<Model> catalog;
    int n = 0;
    for (qint64 minimum : minimums) catalog.append(model(QString("m%1").arg(n++), minimum));
    return catalog;
}

// The %1 stands before the closing brace, so a tail must bring its own leading comma. The failing
// cases edit this text with replace(), which changes every occurrence, so fragments such as 1200,
// :8 and small.gguf should keep appearing just once.
const char* kEntry =
    R"({"id":"small","file":"small.gguf","label":"Small","bytes":1200,"sha256":"AB","minMemoryGB":8%1})";

QByteArray catalogText(const QString& entryTail, const QString& outer = "%1") {
    return outer.arg(QString(R"({"models":[%1]})").arg(QString(kEntry).arg(entryTail))).toUtf8();
}

}  // namespace

TEST(ModelCatalog, ReadsACatalogWithOptionalMemoryAndUnknownKeys) {
    // The first size does not fit in 32 bits. A null ramGB reads the same as a missing one, and a
    // whole number is accepted for it. Keys the format doesn't know are skipped, whatever they
    // hold.
    const auto models = ModelDownload::decodeManifest(
        R"({"version":3,"models":[{"id":"a","file":"a.gguf","label":"A","bytes":5000000000,"sha256":"00ff",)"
        R"("minMemoryGB":16,"ramGB":5.5,"extra":[1,{"x":null}]},)"
        R"({"id":"b","file":"b.gguf","label":"B","bytes":12,"sha256":"x","minMemoryGB":0,"ramGB":null},)"
        R"({"id":"c","file":"c.gguf","label":"C","bytes":12,"sha256":"x","minMemoryGB":0,"ramGB":3}]})");
    ASSERT_TRUE(models);
    ASSERT_EQ(models->size(), 3);
    EXPECT_EQ((*models)[0], (Model{"a", "a.gguf", "A", 5'000'000'000, "00ff", 16, 5.5}));
    EXPECT_EQ((*models)[1].ramGB, std::nullopt);
    EXPECT_EQ((*models)[2].ramGB, 3.0);
    // An empty catalog is a valid result, distinct from the nullopt that means unreadable.
    EXPECT_EQ(ModelDownload::decodeManifest(R"({"models":[]})"), QList<Model>{});
}

// Reading is all or nothing: one bad entry gives nullopt, not a shorter list. Whole numbers are
// judged by how they are written, so 12.0 is refused although its value is whole. File names must
// be a single plain path segment, without the .part and .download endings.
TEST(ModelCatalog, OneBadPartMakesTheWholeCatalogUnreadable) {
    const struct {
        const char* why;
        // Bytes rather than a QString, because one case holds a raw byte that is not valid UTF-8.
        QByteArray text;
    } cases[] = {
        {"bytes as a fraction", catalogText("").replace("1200", "12.0")},
        {"bytes as text", catalogText("").replace("1200", "\"1200\"")},
        {"negative bytes", catalogText("").replace("1200", "-1")},
        {"minMemoryGB as a fraction", catalogText("").replace(":8", ":8.5")},
        {"ramGB as text", catalogText(R"(,"ramGB":"3")")},
        {"no sha256", catalogText("").replace(R"("sha256":"AB",)", "")},
        {"no id", catalogText("").replace(R"("id":"small",)", "")},
        {"a repeated key", catalogText(R"(,"id":"again")")},
        {"file with a slash", catalogText("").replace("small.gguf", "x/small.gguf")},
        {"file ..", catalogText("").replace("small.gguf", "..")},
        {"file .", catalogText("").replace("small.gguf", ".")},
        {"empty file", catalogText("").replace("small.gguf", "")},
        {"file with a control character", catalogText("").replace("small.gguf", "small\\u0007.gguf")},
        {"file ending .part", catalogText("").replace("small.gguf", "small.gguf.part")},
        {"file ending .download", catalogText("").replace("small.gguf", "small.gguf.download")},
        {"models not an array", R"({"models":{}})"},
        {"no models", R"({"files":[]})"},
        {"not an object", "[]"},
        {"trailing text", catalogText("") + "x"},
        {"a repeated models key", R"({"models":[],)" + catalogText("").mid(1)},
        {"bytes beyond 64 bits", catalogText("").replace("1200", "99999999999999999999")},
        {"a label that is not UTF-8", catalogText("").replace("Small", "Sm\xff")},
        {"not JSON", "<html>"},
        {"over 1 MiB", catalogText(QString(R"(,"pad":"%1")").arg(QString(ModelDownload::kMaxCatalogBytes, 'x')))},
    };
    // The oversized case puts its padding under an unknown key, which is otherwise allowed, so
    // size is the only reason to refuse it.
    for (const auto& c : cases) EXPECT_EQ(ModelDownload::decodeManifest(c.text), std::nullopt) << c.why;
    // Without this check, a mistake in the shared entry text would make the cases built on it pass
    // for the wrong reason.
    EXPECT_TRUE(ModelDownload::decodeManifest(catalogText(""))) << "the fixture itself reads";
}

TEST(ModelCatalog, MemoryTextHasAtMostOneFractionDigit) {
    // Fixes the decimal sign as a point, whatever the machine's language. The default locale
    // belongs to the whole process and is not put back afterwards.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(model("a", 8, 2.5).ramText(), "about 2.5 GB of memory");
    EXPECT_EQ(model("a", 8, 3.0).ramText(), "about 3 GB of memory");
    // Rounding to one digit gives 2.0, and the trailing zero is then dropped.
    EXPECT_EQ(model("a", 8, 2.04).ramText(), "about 2 GB of memory");
    EXPECT_EQ(model("a", 8).ramText(), std::nullopt);
}

// A model fits when its minimum is at most the memory, equality included. For {8, 16, 16, 32} and
// 16 GB the first three fit, the largest minimum among them is 16, and the earlier of the two, m1,
// wins. If none fits, the smallest minimum is taken, again the earliest, so only an empty catalog
// gives nothing.
TEST(ModelCatalog, AutoPicksTheLargestModelThatFitsElseTheSmallest) {
    const struct {
        std::initializer_list<qint64> minimums;
        qint64 memory;
        std::optional<QString> picked;
    } cases[] = {
        {{8, 16, 16, 32}, 16, "m1"},  // the first of two equals
        {{12, 24}, 8, "m0"},          // nothing fits: the smallest
        {{24, 12}, 8, "m1"},
        {{24, 12, 12}, 8, "m1"},      // earliest of the smallest
        {{0, 4}, 4, "m1"},
        {{}, 16, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto picked = ModelDownload::pick(catalogOf(c.minimums), c.memory);
        EXPECT_EQ(picked ? std::optional(picked->id) : std::nullopt, c.picked) << c.memory;
    }
}

TEST(ModelCatalog, AChoiceNamesAModelOrFallsBackToAuto) {
    const QList<Model> catalog = catalogOf({8, 16, 32});
    // An explicit choice is not checked against memory: m2 needs 32 GB and is still returned for
    // 8.
    EXPECT_EQ(ModelDownload::wanted(catalog, "m2", 8)->id, "m2");
    EXPECT_EQ(ModelDownload::wanted(catalog, "auto", 16)->id, "m1");
    EXPECT_EQ(ModelDownload::wanted(catalog, "gone", 16)->id, "m1") << "an id the catalog lacks behaves like auto";
    EXPECT_EQ(ModelDownload::wanted({}, "m1", 16), std::nullopt);
}

TEST(ModelCatalog, InstalledPathPrefersTheWantedFileThenTheLargestPresent) {
    QTemporaryDir folder;
    // Creates an empty file although the models claim 1000 bytes, so these results rest on
    // presence alone, not on size or hash. The ASSERT inside leaves only the lambda, not the test.
    const auto place = [&](const QString& name) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    QList<Model> catalog = catalogOf({8, 16, 16, 32});
    EXPECT_EQ(ModelDownload::installedPath(catalog, "auto", 16, folder.path()), std::nullopt);
    place("m0.gguf");
    place("m2.gguf");
    // The memory given is 64 GB, but m3 is not on disk. Of m0 with 8 and m2 with 16, the larger
    // minimum wins.
    EXPECT_EQ(ModelDownload::installedPath(catalog, "m3", 64, folder.path()), folder.filePath("m2.gguf"))
        << "the wanted file is missing: the larger of the two present";
    place("m1.gguf");
    EXPECT_EQ(ModelDownload::installedPath(catalog, "m3", 64, folder.path()), folder.filePath("m1.gguf"))
        << "equal minimums: the earlier in the catalog";
    // The wanted file is present, so it wins over the larger models beside it.
    EXPECT_EQ(ModelDownload::installedPath(catalog, "m0", 64, folder.path()), folder.filePath("m0.gguf"));
    // The files are still in the folder, but only those named by the catalog are considered.
    EXPECT_EQ(ModelDownload::installedPath({}, "auto", 16, folder.path()), std::nullopt);
}

// The environment value comes before the build value, and an empty one counts as unset. A value
// that is present but unusable ends the search with no address, so a typing error does not quietly
// lead to another service. Plain http is accepted only for the loopback addresses and localhost;
// other hosts need https.
TEST(ModelCatalog, TheServiceAddressIsSafeHttpOrNone) {
    const std::optional<QString> none;
    const struct {
        std::optional<QString> environment, build;
        std::optional<QString> base;
    } cases[] = {
        {"https://models.example/x", none, "https://models.example/x"},
        {none, "https://models.example/", "https://models.example/"},
        {"", "https://models.example/", "https://models.example/"},  // empty falls back
        {"not a url", "https://models.example/", none},             // no fallback past a bad value
        {"http://127.0.0.1:8080/", none, "http://127.0.0.1:8080/"},
        {"http://127.5.6.7/", none, "http://127.5.6.7/"},
        {"http://localhost:9/", none, "http://localhost:9/"},
        {"http://[::1]:9/", none, "http://[::1]:9/"},
        {"http://models.example/", none, none},  // plain http leaves this computer
        {"http://10.0.0.1/", none, none},
        {"ftp://models.example/", none, none},
        {"file:///srv/models", none, none},
        {"https://", none, none},
        {none, none, none},
        {"", "", none},
    };
    for (const auto& c : cases) {
        const auto base = ModelDownload::baseURLFrom(c.environment, c.build);
        // The base keeps its final slash, or the lack of one, as given; evening that out is left
        // to the functions that build addresses.
        EXPECT_EQ(base ? std::optional(base->toString()) : std::nullopt, c.base) << c.environment.value_or("(unset)").toStdString();
    }
}

TEST(ModelCatalog, AddressesAppendOnePathSegmentToTheBase) {
    for (const char* base : {"https://m.example/x", "https://m.example/x/"}) {
        EXPECT_EQ(ModelDownload::catalogAddress(QUrl(base)).toString(), "https://m.example/x/download/models/manifest.json");
        // The file name has to be encoded as one segment: a raw # or ? would end the path, and a
        // raw % could be read as the start of an escape. The result is compared fully encoded,
        // since the default text form may show some characters decoded.
        EXPECT_EQ(ModelDownload::fileAddress(QUrl(base), "a b#?%.gguf").toString(QUrl::FullyEncoded),
                  "https://m.example/x/download/models/a%20b%23%3F%25.gguf");
    }
    // A base without any path must still get exactly one slash before the first segment.
    EXPECT_EQ(ModelDownload::catalogAddress(QUrl("http://127.0.0.1:5")).toString(),
              "http://127.0.0.1:5/download/models/manifest.json");
}

// One GiB is 1048576 kB, so 16777216 kB is exactly 16 and a single kB more gives 17. 16318084 kB
// is about 15.6 GiB and becomes 16. Rounding down would give 15 and rule out models that ask for
// 16. The line is found by its name, not its position, and 0 means it was absent.
TEST(ModelCatalog, MemoryIsMemTotalRoundedUpToWholeGiB) {
    const struct {
        const char* meminfo;
        qint64 gib;
    } cases[] = {
        {"MemTotal:       16777216 kB\nMemFree: 1 kB\n", 16},
        {"MemTotal:       16777215 kB\n", 16},  // just under 16 GiB, as the kernel reports a 16 GiB machine
        {"MemFree: 5 kB\nMemTotal:  16318084 kB\n", 16},
        {"MemTotal:       16777217 kB\n", 17},
        {"MemTotal:  1 kB\n", 1},
        {"MemFree: 5 kB\n", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ModelDownload::memoryGBFromMeminfo(c.meminfo), c.gib) << c.meminfo;
    // Reads the real machine, so only a lower bound can be checked; 0 would mean that no figure
    // was found.
    EXPECT_GT(ModelDownload::memoryGB(), 0) << "this machine's own";
}
