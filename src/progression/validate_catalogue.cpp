/*
 * Builds one problem report for the car, level and upgrade catalogues, with a function for each.
 * All three take the same path: ReadFile finds and parses the JSON, CatalogueReader turns it into
 * records in Validate mode, and further checks run over those records. When a step yields nothing,
 * the rest of that file's checks are skipped, but the other files are still examined. Findings
 * pass through FileProblems, which appends them to the caller's list in the order they are found.
 */
#include "progression/validate_catalogue.h"

#include <map>
#include <optional>
#include <set>

#include "platform/localization/localization.h"
#include "platform/loop/engine.h"
#include "platform/resources/resources.h"
#include "platform/storage/atomic_file.h"
#include "progression/catalogue_reader.h"

namespace rr {
namespace {

using platform::Json;

// Collects the problems of one file under its name.
class FileProblems {
public:
    // Holds the output list by reference, so the list must outlive this object. The file name is
    // kept here so that the checks need to give just a member and a message.
    FileProblems(std::string file, std::vector<std::string>& out) : _file(std::move(file)), _out(out) {}

    void Add(const std::string& member, const std::string& message) {
        _out.push_back(CatalogueReader::Describe(_file, CatalogueProblem{member, message}));
    }
    void AddAll(const std::vector<CatalogueProblem>& problems) {
        for (const CatalogueProblem& problem : problems) Add(problem.member, problem.message);
    }

private:
    std::string _file;
    std::vector<std::string>& _out;
};

// The parsed JSON of a catalogue file, or none with the reason added.
std::optional<Json> ReadFile(std::string_view resourcePath, FileProblems& problems) {
    const platform::Resources& resources = platform::Engine::Current().GetResources();
    const std::optional<std::filesystem::path> file = resources.Resolve(resourcePath, {".json"});
    // Problems of the file as a whole are added with an empty member, since no record has been
    // reached yet.
    if (!file) {
        problems.Add("", "the file is missing");
        return std::nullopt;
    }
    const std::optional<std::string> text = platform::ReadFileText(*file, platform::kContentFileMaxBytes);
    if (!text) {
        problems.Add("", "the file cannot be read");
        return std::nullopt;
    }
    std::string error;
    std::optional<Json> json = platform::ParseJson(*text, &error);
    // The parser's own reason goes into the message. The empty result is then returned like the
    // earlier failures, so callers have a single test to make.
    if (!json) problems.Add("", "not valid JSON: " + error);
    return json;
}

// The localisation tables of every supported language, by code.
std::map<std::string, std::shared_ptr<const Json>> LanguageTables() {
    platform::Engine& engine = platform::Engine::Current();
    std::map<std::string, std::shared_ptr<const Json>> tables;
    for (const std::string& code : engine.GetLocalization().SupportedLanguages()) {
        tables[code] = engine.GetResources().LoadJson("Localization/" + code);
    }
    return tables;
}

// Checks localisation keys against the table of each supported language. The tables are fetched
// once, in the constructor, so one object should serve all records of a file. It refers to a
// FileProblems that must outlive it.
class KeyCheck {
public:
    explicit KeyCheck(FileProblems& problems) : _problems(problems), _tables(LanguageTables()) {}

    void Check(const std::string& member, const std::string& key) {
        // Stopping here gives one line for an empty key instead of one for each language.
        if (key.empty()) {
            _problems.Add(member, "the localisation key is empty");
            return;
        }
        for (const auto& [code, table] : _tables) {
            // A null table counts as one without texts, so a checked key is reported for that
            // language instead of a null pointer being followed. A member that is not a string,
            // such as a number, is reported the same way as an absent one.
            const Json* text = table ? platform::FindMember(*table, key) : nullptr;
            if (text == nullptr || !text->is_string()) {
                _problems.Add(member, "localisation key '" + key + "' has no text in '" + code + "'");
            }
        }
    }

private:
    FileProblems& _problems;
    std::map<std::string, std::shared_ptr<const Json>> _tables;
};

void CheckCurrency(const std::string& member, const CurrencyInfo& currency, FileProblems& problems) {
    const std::string path = "Settings/Currencies/" + currency.Id;
    // The empty id is tested first, because otherwise the bare folder path would be looked up as
    // an asset. An id of "gold" would need "Settings/Currencies/gold.json" to resolve; the asset's
    // content is not read here.
    if (currency.Id.empty()) {
        problems.Add(member, "no currency is given");
    } else if (!platform::Engine::Current().GetResources().Resolve(path, {".json"})) {
        problems.Add(member, "currency '" + currency.Id + "' has no asset '" + path + ".json'");
    }
}

// Reports ids that an earlier entry of the same list already uses.
template <class Record>
void CheckUniqueIds(const std::vector<Record>& records, const std::string& listName, FileProblems& problems) {
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // emplace leaves the existing entry alone when the id is taken, so later duplicates are
        // compared with the first holder. With ids a, b, a, a, entries 2 and 3 are both reported
        // against entry 0, the one a first-match lookup returns.
        const auto [first, inserted] = seen.emplace(records[i].Id, i);
        if (!inserted) {
            problems.Add(listName + "[" + std::to_string(i) + "].Id",
                         "id '" + records[i].Id + "' is also used by " + listName + "[" +
                             std::to_string(first->second) + "], which shadows it");
        }
    }
}

void ValidateCars(std::vector<std::string>& out, const CarTemplateCheck& hasCarTemplate) {
    FileProblems problems(CatalogueReader::FileName(CarsSettings::kResourcePath), out);
    const std::optional<Json> json = ReadFile(CarsSettings::kResourcePath, problems);
    if (!json) return;
    std::vector<CatalogueProblem> readProblems;
    const std::optional<CarsSettings> cars = CatalogueReader::ReadCars(*json, CatalogueReadMode::Validate, readProblems);
    // The reader's findings are passed on before the test for a missing result, so the reasons are
    // kept even when no records come back.
    problems.AddAll(readProblems);
    if (!cars) return;
    if (cars->CarsInfos.empty()) problems.Add("CarsInfos", "the catalogue holds no car");
    CheckUniqueIds(cars->CarsInfos, "CarsInfos", problems);

    KeyCheck keys(problems);
    for (std::size_t i = 0; i < cars->CarsInfos.size(); ++i) {
        const CarInfo& car = cars->CarsInfos[i];
        // Made anew for each car: ids must differ across all the ladders of one car, but two cars
        // may use the same id.
        std::set<std::string> upgradeIds;
        const std::string at = "CarsInfos[" + std::to_string(i) + "]";
        CheckCurrency(at + ".Currency", car.Currency, problems);
        keys.Check(at + ".NameLocalizationKey", car.NameLocalizationKey);
        keys.Check(at + ".DescriptionLocalizationKey", car.DescriptionLocalizationKey);
        // An empty std::function tests false, and calling it would throw, so this test comes
        // first.
        if (hasCarTemplate && !hasCarTemplate(car.Id)) {
            problems.Add(at + ".Id", "no car template '" + std::string(CarInfo::kTemplateFolder) + car.Id + "'");
        }
        for (const UpgradeType type : kUpgradeLadderOrder) {
            // Builds the member name from the category, for example
            // "CarsInfos[0].BreaksUpgradesInfo" for the brakes of the first car.
            const std::string ladderName = at + "." + std::string(ToString(type)) + "UpgradesInfo";
            // The pointer is used without a test, so GetUpgradeForType must return a ladder for
            // each type in kUpgradeLadderOrder.
            const std::vector<UpgradeInfo>& ladder = *car.GetUpgradeForType(type);
            // Emptiness has to be ruled out before front(), which is undefined on an empty vector.
            // A price of 0 or less counts as free.
            if (ladder.empty()) {
                problems.Add(ladderName, "the ladder has no steps (its first step is the stock part)");
            } else if (ladder.front().Price > 0) {
                problems.Add(ladderName + "[0].Price", "the stock part (first step) must be free");
            }
            for (std::size_t j = 0; j < ladder.size(); ++j) {
                // insert returns false in second when the id is already present, so the later of
                // two equal ids is reported, even if the earlier one stands in another ladder.
                if (!upgradeIds.insert(ladder[j].Id).second) {
                    problems.Add(ladderName + "[" + std::to_string(j) + "].Id",
                                 "upgrade id '" + ladder[j].Id + "' is used twice in this car");
                }
            }
        }
    }
}

void ValidateLevels(std::vector<std::string>& out) {
    FileProblems problems(CatalogueReader::FileName(LevelSettings::kResourcePath), out);
    const std::optional<Json> json = ReadFile(LevelSettings::kResourcePath, problems);
    if (!json) return;
    std::vector<CatalogueProblem> readProblems;
    const std::optional<LevelSettings> levels =
        CatalogueReader::ReadLevels(*json, CatalogueReadMode::Validate, readProblems);
    problems.AddAll(readProblems);
    if (!levels) return;
    // An empty list is reported but needs no early return, as the loops below then have nothing to
    // visit.
    if (levels->LevelsInfo.empty()) problems.Add("LevelsInfo", "the catalogue holds no level");
    CheckUniqueIds(levels->LevelsInfo, "LevelsInfo", problems);

    KeyCheck keys(problems);
    for (std::size_t i = 0; i < levels->LevelsInfo.size(); ++i) {
        const LevelInfo& level = levels->LevelsInfo[i];
        const std::string at = "LevelsInfo[" + std::to_string(i) + "]";
        CheckCurrency(at + ".Currency", level.Currency, problems);
        keys.Check(at + ".LocalizationKey", level.LocalizationKey);
        if (level.SceneName.empty()) problems.Add(at + ".SceneName", "no scene is named");
    }
}

void ValidateUpgrades(std::vector<std::string>& out) {
    FileProblems problems(CatalogueReader::FileName(UpgradeSettings::kResourcePath), out);
    const std::optional<Json> json = ReadFile(UpgradeSettings::kResourcePath, problems);
    if (!json) return;
    std::vector<CatalogueProblem> readProblems;
    const std::optional<UpgradeSettings> settings =
        CatalogueReader::ReadUpgrades(*json, CatalogueReadMode::Validate, readProblems);
    problems.AddAll(readProblems);
    if (!settings) return;

    KeyCheck keys(problems);
    for (std::size_t i = 0; i < settings->UpgradeTypeInfos.size(); ++i) {
        const UpgradeTypeInfo& info = settings->UpgradeTypeInfos[i];
        const std::string at = "UpgradeTypeInfos[" + std::to_string(i) + "]";
        keys.Check(at + ".TitleKey", info.TitleKey);
        keys.Check(at + ".DescKey", info.DescKey);
    }
    // This pass goes from categories to entries, because a missing entry cannot be noticed while
    // walking the entries. None is not in kUpgradeLadderOrder and so needs no entry.
    for (const UpgradeType type : kUpgradeLadderOrder) {
        bool found = false;
        for (const UpgradeTypeInfo& info : settings->UpgradeTypeInfos) found = found || info.UpgradeType == type;
        if (!found) problems.Add("UpgradeTypeInfos", "no entry for category '" + std::string(ToString(type)) + "'");
    }
}

}  // namespace

bool ValidateCatalogue(std::vector<std::string>& problems, const CarTemplateCheck& hasCarTemplate) {
    // The caller's list may already hold lines, so success means that it did not grow. Starting
    // with 3 lines, ending with 3 returns true and ending with 5 returns false.
    const std::size_t before = problems.size();
    ValidateCars(problems, hasCarTemplate);
    ValidateLevels(problems);
    ValidateUpgrades(problems);
    return problems.size() == before;
}

}  // namespace rr
