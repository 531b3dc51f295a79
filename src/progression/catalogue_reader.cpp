/*
 * Turns catalogue JSON into typed roots in layers. ReadList checks the top level and walks the
 * record list, giving each element its own RecordReader and a callback that names the members to
 * read; a record joins the result only if its reader is still Ok afterwards. One problems vector
 * is passed by reference through the layers, so faults in nested ladder entries land beside those
 * of the record itself. LoadRoot adds the file access: it fetches the JSON, reads it in Load mode,
 * logs the problems and hands out the root as a shared_ptr.
 */
#include "progression/catalogue_reader.h"

#include <utility>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/resources/resources.h"

namespace rr {
namespace {

using platform::Json;

// Reads the members of one record, collecting problems under the record's path.
class RecordReader {
public:
    // Keeps references to the JSON value and the problem list, so both must outlive the reader. A
    // value that is not an object fails here under the record's own path, after which the read
    // methods do nothing.
    RecordReader(const Json& object, std::string path, CatalogueReadMode mode,
                 std::vector<CatalogueProblem>& problems)
        : _object(object), _path(std::move(path)), _mode(mode), _problems(problems) {
        if (!object.is_object()) Fail("", "must be an object, found " + std::string(object.type_name()));
    }

    /// False once a member had the wrong type (the record is then left out).
    bool Ok() const { return _ok; }

    template <class T>
    void Read(std::string_view name, T& out) {
        // After one failure the remaining members are skipped, so a record reports a single type
        // problem rather than a series. A missing member leaves out untouched, which is how the
        // default of a freshly made record survives.
        if (!_ok || !Present(name)) return;
        std::string error;
        if (!platform::ReadMember(_object, name, out, &error)) Fail(name, error);
    }

    /// A member that must be there in any mode.
    void ReadId(std::string_view name, std::string& out) {
        if (!_ok) return;
        // Looks the member up directly rather than through Present, which would let a missing id
        // pass in Load mode and report it without failing the record in Validate mode.
        if (platform::FindMember(_object, name) == nullptr) {
            Fail(name, "member '" + std::string(name) + "' is missing");
            return;
        }
        Read(name, out);
        // Emptiness is judged only while the read succeeded; otherwise an id of the wrong type
        // would be reported twice.
        if (_ok && out.empty()) Fail(name, "member '" + std::string(name) + "' is empty");
    }

    // The file holds a currency as a plain string, so the text goes straight into the Id.
    void ReadCurrency(std::string_view name, CurrencyInfo& out) { Read(name, out.Id); }

    /// A problem with a value read well: reported; in the game's reading the record is left out too.
    void Refuse(std::string_view name, std::string message) {
        // Once a member has failed, the fields after it hold defaults instead of file values, and
        // judging those would give false problems.
        if (!_ok) return;
        // In Load mode the first refusal fails the record and so silences later ones. In Validate
        // mode _ok stays true, so several refusals of one record are all reported and the record
        // is kept.
        if (_mode == CatalogueReadMode::Load) {
            Fail(name, std::move(message));
        } else {
            _problems.push_back({Member(name), std::move(message)});
        }
    }

    void ReadUpgradeType(std::string_view name, UpgradeType& out) {
        std::string text;
        // An absent member must return before the parse below, which would otherwise judge a text
        // that was never read. The second Present call, inside Read, then finds the member and
        // adds no duplicate report.
        if (!_ok || !Present(name)) return;
        Read(name, text);
        if (!_ok) return;
        const std::optional<UpgradeType> type = ParseUpgradeType(text);
        if (!type) {
            Fail(name, "member '" + std::string(name) + "' names no upgrade category: '" + text + "'");
            return;
        }
        // Assigned only after a successful parse, so out keeps its default on the other paths.
        out = *type;
    }

    void ReadLadder(std::string_view name, std::vector<UpgradeInfo>& out) {
        if (!_ok || !Present(name)) return;
        // Present has just returned true, so the lookup cannot give a null pointer here.
        const Json& list = *platform::FindMember(_object, name);
        if (!list.is_array()) {
            Fail(name, "member '" + std::string(name) + "' must be an array, found " + list.type_name());
            return;
        }
        for (std::size_t i = 0; i < list.size() && _ok; ++i) {
            // The entry gets its own reader with a nested path but the same problem list. A bad
            // price in the second step of the third car is thus reported as
            // "CarsInfos[2].EngineUpgradesInfo[1].Price".
            RecordReader entry(list[i], Member(name) + "[" + std::to_string(i) + "]", _mode, _problems);
            UpgradeInfo upgrade;
            entry.ReadId("Id", upgrade.Id);
            entry.Read("Price", upgrade.Price);
            // A bad step fails the whole record, not just the step. Only the flag is passed up,
            // because the entry's reader has already reported the problem. Steps already appended
            // to out go away with the rejected record.
            if (!entry.Ok()) {
                _ok = false;
                return;
            }
            out.push_back(std::move(upgrade));
        }
    }

private:
    std::string Member(std::string_view name) const {
        // An empty name stands for the record itself, as when the constructor finds something
        // other than an object.
        if (name.empty()) return _path;
        return _path.empty() ? std::string(name) : _path + "." + std::string(name);
    }

    // Absence is not a failure: _ok stays true in both modes, and Validate merely adds a problem.
    // Callers needing a mandatory member have to fail on their own, as ReadId does.
    bool Present(std::string_view name) {
        if (platform::FindMember(_object, name) != nullptr) return true;
        if (_mode == CatalogueReadMode::Validate) {
            _problems.push_back({Member(name), "member '" + std::string(name) + "' is missing"});
        }
        return false;
    }

    // Reports the problem and marks the record as lost. Nothing sets _ok back to true, so the
    // verdict holds for the reader's lifetime.
    void Fail(std::string_view name, std::string message) {
        _problems.push_back({Member(name), std::move(message)});
        _ok = false;
    }

    const Json& _object;
    std::string _path;
    CatalogueReadMode _mode;
    // Shared with the caller and with the readers of nested entries, so problems stay in the order
    // they were found.
    std::vector<CatalogueProblem>& _problems;
    bool _ok = true;
};

// Calls readRecord(reader, record) for each element of the top-level list; keeps the well-formed ones.
template <class Record, class ReadRecord>
std::optional<std::vector<Record>> ReadList(const Json& json, std::string_view listName, CatalogueReadMode mode,
                                            std::vector<CatalogueProblem>& problems, ReadRecord readRecord) {
    // nullopt means there is no usable list at all. An empty array is no error and gives an empty
    // vector.
    if (!json.is_object()) {
        problems.push_back({"", std::string("the top level must be an object, found ") + json.type_name()});
        return std::nullopt;
    }
    const Json* list = platform::FindMember(json, listName);
    if (list == nullptr || !list->is_array()) {
        problems.push_back({std::string(listName),
                            list == nullptr ? "member '" + std::string(listName) + "' is missing"
                                            : "member '" + std::string(listName) + "' must be an array, found " +
                                                  list->type_name()});
        return std::nullopt;
    }
    std::vector<Record> records;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The index is the position in the file, not in the result, so paths stay right after
        // earlier records have been left out.
        RecordReader reader((*list)[i], std::string(listName) + "[" + std::to_string(i) + "]", mode, problems);
        Record record;
        readRecord(reader, record);
        // If the second of three records fails, the result holds the first and third in file
        // order, and the problem names index 1.
        if (reader.Ok()) records.push_back(std::move(record));
    }
    return records;
}

// Shared by the three Load methods; the function pointer supplies the one part that differs, the
// reading of the root.
template <class Root>
std::shared_ptr<const Root> LoadRoot(std::string_view resourcePath,
                                     std::optional<Root> (*read)(const Json&, CatalogueReadMode,
                                                                 std::vector<CatalogueProblem>&)) {
    const std::string file = CatalogueReader::FileName(resourcePath);
    const std::shared_ptr<const Json> json = platform::Engine::Current().GetResources().LoadJson(resourcePath);
    if (!json) {
        platform::Log::Error("Catalogue file '" + file + "' is missing or not valid JSON; it is tried again on next use");
        return nullptr;
    }
    std::vector<CatalogueProblem> problems;
    std::optional<Root> root = read(*json, CatalogueReadMode::Load, problems);
    // Logged before the null check below, so the reason for an unusable file reaches the log too.
    // Load mode does not report missing members, so when there is a root, each problem here stands
    // for a record left out; without a root, the problem concerns the top level or its list.
    for (const CatalogueProblem& problem : problems) {
        platform::Log::Error("Catalogue " + CatalogueReader::Describe(file, problem) +
                             (root ? " (the record is left out)" : ""));
    }
    if (!root) return nullptr;
    return std::make_shared<const Root>(std::move(*root));
}

}  // namespace

std::optional<CarsSettings> CatalogueReader::ReadCars(const Json& json, CatalogueReadMode mode,
                                                      std::vector<CatalogueProblem>& problems) {
    auto cars = ReadList<CarInfo>(json, "CarsInfos", mode, problems, [](RecordReader& reader, CarInfo& car) {
        // The id comes first, so a car without one is reported for that alone and its other
        // members are not read.
        reader.ReadId("Id", car.Id);
        reader.Read("Price", car.Price);
        reader.Read("RewardAdsValue", car.RewardAdsValue);
        reader.ReadCurrency("Currency", car.Currency);
        reader.Read("NameLocalizationKey", car.NameLocalizationKey);
        reader.Read("DescriptionLocalizationKey", car.DescriptionLocalizationKey);
        reader.ReadLadder("EngineUpgradesInfo", car.EngineUpgradesInfo);
        reader.ReadLadder("TransmissionUpgradesInfo", car.TransmissionUpgradesInfo);
        reader.ReadLadder("SuspensionUpgradesInfo", car.SuspensionUpgradesInfo);
        reader.ReadLadder("WheelsUpgradesInfo", car.WheelsUpgradesInfo);
        reader.ReadLadder("BreaksUpgradesInfo", car.BreaksUpgradesInfo);
        reader.ReadLadder("FuelUpgradesInfo", car.FuelUpgradesInfo);
    });
    // Only an unusable list ends here. If each car was left out, the caller still gets a root,
    // with an empty CarsInfos.
    if (!cars) return std::nullopt;
    CarsSettings root;
    root.CarsInfos = std::move(*cars);
    return root;
}

std::optional<LevelSettings> CatalogueReader::ReadLevels(const Json& json, CatalogueReadMode mode,
                                                         std::vector<CatalogueProblem>& problems) {
    auto levels =
        ReadList<LevelInfo>(json, "LevelsInfo", mode, problems, [](RecordReader& reader, LevelInfo& level) {
            reader.ReadId("Id", level.Id);
            reader.Read("LocalizationKey", level.LocalizationKey);
            reader.Read("Price", level.Price);
            reader.ReadCurrency("Currency", level.Currency);
            reader.Read("SceneName", level.SceneName);
            reader.Read("BronzeCupDistance", level.BronzeCupDistance);
            reader.Read("BronzeCupReward", level.BronzeCupReward);
            reader.Read("SilverCupDistance", level.SilverCupDistance);
            reader.Read("SilverCupReward", level.SilverCupReward);
            reader.Read("GoldCupDistance", level.GoldCupDistance);
            reader.Read("GoldCupReward", level.GoldCupReward);
            // The trip strip divides by the gold distance and the run ends at it: a level whose cups
            // do not rise from 0 cannot be played.
            if (level.BronzeCupDistance <= 0) reader.Refuse("BronzeCupDistance", "must be above 0");
            // With cups at 150, 150 and 100, Load reports only SilverCupDistance, since that
            // refusal fails the level. Validate reports SilverCupDistance and also
            // GoldCupDistance, because 100 is not above 150. Equal distances are refused as well
            // as falling ones.
            if (level.SilverCupDistance <= level.BronzeCupDistance) {
                reader.Refuse("SilverCupDistance", "must be above BronzeCupDistance");
            }
            if (level.GoldCupDistance <= level.SilverCupDistance) {
                reader.Refuse("GoldCupDistance", "must be above SilverCupDistance");
            }
        });
    if (!levels) return std::nullopt;
    LevelSettings root;
    root.LevelsInfo = std::move(*levels);
    return root;
}

std::optional<UpgradeSettings> CatalogueReader::ReadUpgrades(const Json& json, CatalogueReadMode mode,
                                                             std::vector<CatalogueProblem>& problems) {
    auto infos = ReadList<UpgradeTypeInfo>(json, "UpgradeTypeInfos", mode, problems,
                                           [](RecordReader& reader, UpgradeTypeInfo& info) {
                                               // An unknown category fails the record before its
                                               // two text keys are read.
                                               reader.ReadUpgradeType("UpgradeType", info.UpgradeType);
                                               reader.Read("TitleKey", info.TitleKey);
                                               reader.Read("DescKey", info.DescKey);
                                           });
    if (!infos) return std::nullopt;
    UpgradeSettings root;
    root.UpgradeTypeInfos = std::move(*infos);
    return root;
}

std::shared_ptr<const CarsSettings> CatalogueReader::LoadCars() {
    // LoadRoot fixes the mode to Load, so this path does not complain of missing members; content
    // checks call ReadCars directly with Validate.
    return LoadRoot<CarsSettings>(CarsSettings::kResourcePath, &ReadCars);
}

std::shared_ptr<const LevelSettings> CatalogueReader::LoadLevels() {
    return LoadRoot<LevelSettings>(LevelSettings::kResourcePath, &ReadLevels);
}

std::shared_ptr<const UpgradeSettings> CatalogueReader::LoadUpgrades() {
    return LoadRoot<UpgradeSettings>(UpgradeSettings::kResourcePath, &ReadUpgrades);
}

std::string CatalogueReader::Describe(std::string_view file, const CatalogueProblem& problem) {
    std::string text(file);
    // An empty member is skipped together with its separator, so a problem with the whole file
    // shows no blank part.
    if (!problem.member.empty()) text += ": " + problem.member;
    return text + ": " + problem.message;
}

}  // namespace rr
