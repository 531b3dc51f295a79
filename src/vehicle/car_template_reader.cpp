/*
 * Turns parsed JSON into a CarTemplate and checks it on the way. A Reader wraps one JSON object
 * together with its path; nested Readers share a single error text, and once that is set further
 * reads do nothing. Sections can therefore list their members without testing each one, and the
 * first problem is what gets reported. ReadCarTemplate runs the sections in order, with the axles
 * before the variants, because springs and wheels are checked against the axle count.
 */
#include "vehicle/car_template_reader.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace rr {

namespace {

// The message in CheckListLengths spells this number out, so change both together.
constexpr std::size_t kMaxVariants = 6;

// Reads members of one JSON object, remembering the first problem with its member path.
class Reader {
public:
    // Keeps references to the JSON object and the error text, so both must outlive the Reader. A
    // value that is not an object is recorded as a failure at once, which is why Objects and
    // Object test Ok() before reading on.
    Reader(const platform::Json& object, std::string path, std::string& error)
        : _object(object), _path(std::move(path)), _error(error) {
        if (!_object.is_object()) Fail("", "must be an object");
    }

    // The shared text is the only failure state: a problem found by an inner Reader makes the
    // outer ones not Ok as well.
    bool Ok() const { return _error.empty(); }

    template <class T>
    void Value(std::string_view name, T& out, bool required = false) {
        if (!Ok()) return;
        std::string why;
        const bool read = required ? platform::ReadRequiredMember(_object, name, out, &why)
                                   : platform::ReadMember(_object, name, out, &why);
        if (!read) _error = _path + ": " + why;
    }

    // A badly shaped point leaves out unchanged, since ReadPoint writes only after its checks
    // pass.
    void Vector(std::string_view name, platform::Vector2& out, bool required = false) {
        const platform::Json* member = Member(name, required);
        if (member == nullptr) return;
        if (!ReadPoint(*member, out)) Fail(name, "must be an array of two numbers");
    }

    // The member is always required here. After a bad item out holds the points before it, which
    // does no harm because ReadCarTemplate then drops the whole car.
    void Points(std::string_view name, std::vector<platform::Vector2>& out) {
        const platform::Json* member = Member(name, true);
        if (member == nullptr) return;
        if (!member->is_array()) return Fail(name, "must be an array of points");
        out.clear();
        for (const platform::Json& item : *member) {
            platform::Vector2 point;
            if (!ReadPoint(item, point)) return Fail(name, "must hold points of two numbers");
            out.push_back(point);
        }
    }

    void Floats(std::string_view name, std::vector<float>& out) {
        const platform::Json* member = Member(name, false);
        // An absent list is no error at this level and leaves out as it was; TorqueDistribution
        // then stays empty and is refused by its own check.
        if (member == nullptr) return;
        if (!member->is_array()) return Fail(name, "must be an array of numbers");
        out.clear();
        for (const platform::Json& item : *member) {
            if (!item.is_number()) return Fail(name, "must hold numbers only");
            out.push_back(item.get<float>());
        }
    }

    void Colour(std::string_view name, platform::Color& out) {
        std::string hex;
        Value(name, hex);
        // An absent member leaves hex empty, so the record's default colour stands; an empty text
        // in the file has the same effect.
        if (Ok() && !hex.empty()) out = platform::Color::FromHex(hex);
    }

    // Calls read(reader, item) for every item of an array member of objects.
    template <class Item>
    void Objects(std::string_view name, std::vector<Item>& out, bool required,
                 const std::function<void(Reader&, Item&)>& read) {
        const platform::Json* member = Member(name, required);
        if (member == nullptr) return;
        if (!member->is_array()) return Fail(name, "must be an array of objects");
        out.clear();
        // Stops at the first item that fails, because the inner Readers write to the same error
        // text.
        for (std::size_t i = 0; i < member->size() && Ok(); ++i) {
            // A new item each time, so members left out take the record's defaults and not the
            // values of the item before.
            Item item;
            // The path grows with each level: a zero radius in the second wheel of the first set
            // of "Truck" is reported as "Truck.Wheels[0].Wheels[1].Radius: must be above 0".
            Reader inner((*member)[i], _path + "." + std::string(name) + "[" + std::to_string(i) + "]", _error);
            if (inner.Ok()) read(inner, item);
            out.push_back(std::move(item));
        }
    }

    // Calls read(reader) on an object member.
    void Object(std::string_view name, bool required, const std::function<void(Reader&)>& read) {
        const platform::Json* member = Member(name, required);
        if (member == nullptr) return;
        Reader inner(*member, _path + "." + std::string(name), _error);
        if (inner.Ok()) read(inner);
    }

    // Keeps the first problem and ignores later ones. An empty name blames the object itself, as
    // in "Truck.Body: must be an object".
    void Fail(std::string_view name, std::string_view why) {
        if (!Ok()) return;
        _error = _path + (name.empty() ? "" : "." + std::string(name)) + ": " + std::string(why);
    }

private:
    // Null means either an earlier failure or an absent member. Callers simply return, as a
    // missing required member has already been recorded here.
    const platform::Json* Member(std::string_view name, bool required) {
        if (!Ok()) return nullptr;
        const platform::Json* member = platform::FindMember(_object, name);
        if (member == nullptr && required) Fail(name, "is missing");
        return member;
    }

    static bool ReadPoint(const platform::Json& value, platform::Vector2& out) {
        // The size is tested before the elements are touched. [1, 2] passes, while [1], [1, 2, 3]
        // and [1, "2"] do not.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
        out = {value[0].get<float>(), value[1].get<float>()};
        return true;
    }

    const platform::Json& _object;
    std::string _path;
    std::string& _error;
};

// Every member is optional, so an empty object is a valid emitter with the defaults of its record.
void ReadEmitter(Reader& r, CarEmitterTemplate& e) {
    r.Value("Sprite", e.Sprite);
    r.Value("Rate", e.Rate);
    r.Value("Speed", e.Speed);
    r.Colour("Color", e.Color);
    r.Value("Size", e.Size);
    r.Value("Lifetime", e.Lifetime);
    r.Value("Angle", e.Angle);
    r.Value("Gravity", e.Gravity);
    r.Value("Growth", e.Growth);
    r.Value("MaxParticles", e.MaxParticles);
    r.Value("SortingOrder", e.SortingOrder);
}

void ReadBody(Reader& r, CarBodyTemplate& b) {
    r.Value("Sprite", b.Sprite);
    r.Vector("Size", b.Size);
    r.Points("CollisionPolygon", b.CollisionPolygon);
    r.Value("Mass", b.Mass);
    r.Vector("CenterOfMass", b.CenterOfMass);
    r.Vector("CenterOfMassMinValue", b.CenterOfMassMinValue);
    r.Value("Friction", b.Friction);
    r.Value("Bounciness", b.Bounciness);
    r.Value("AngularDamping", b.AngularDamping);
    r.Value("SortingOrder", b.SortingOrder);
    // Range checks run only while Ok(), so they judge values that were really read. Three points
    // are the fewest that enclose an area.
    if (r.Ok() && b.CollisionPolygon.size() < 3) r.Fail("CollisionPolygon", "needs at least three points");
    if (r.Ok() && b.Mass <= 0.0f) r.Fail("Mass", "must be above 0");
}

// Needs car.Axles to be filled already. The number of variants in each list is not judged here but
// in CheckListLengths.
void ReadVariants(Reader& r, CarTemplate& car) {
    r.Objects<EngineVariantTemplate>("Engine", car.Engine, true, [](Reader& v, EngineVariantTemplate& e) {
        v.Value("MaxTorque", e.MaxTorque, true);
        v.Value("MaxWheelRPM", e.MaxWheelRPM, true);
        v.Value("ReverseMaxWheelRPM", e.ReverseMaxWheelRPM, true);
        v.Value("FuelConsumption", e.FuelConsumption);
        if (v.Ok() && e.MaxWheelRPM <= 0.0f) v.Fail("MaxWheelRPM", "must be above 0");
    });
    // Taken as a plain number so the lambdas below can capture it by value.
    const std::size_t axles = car.Axles.size();
    r.Objects<TransmissionVariantTemplate>("Transmission", car.Transmission, true,
                                           [](Reader& v, TransmissionVariantTemplate& t) {
        v.Value("TorqueMultiplier", t.TorqueMultiplier);
        v.Value("CenterOfMassMultiplier", t.CenterOfMassMultiplier);
        v.Floats("TorqueDistribution", t.TorqueDistribution);
        // none_of is also true for an empty list, so a missing distribution fails just like [0,
        // 0]. With the rear axle first, [0, 1] passes and drives only the front.
        if (v.Ok() && std::none_of(t.TorqueDistribution.begin(), t.TorqueDistribution.end(),
                                   [](float ratio) { return ratio > 0.0f; })) {
            v.Fail("TorqueDistribution", "must drive at least one axle");
        }
    });
    r.Objects<SuspensionVariantTemplate>("Suspension", car.Suspension, true,
                                         [axles](Reader& v, SuspensionVariantTemplate& s) {
        v.Value("CenterOfMassMultiplier", s.CenterOfMassMultiplier);
        v.Objects<SuspensionItem>("SuspensionItems", s.SuspensionItems, true, [](Reader& i, SuspensionItem& item) {
            i.Value("DampingRatio", item.DampingRatio);
            i.Value("Frequency", item.Frequency);
            i.Value("AnchorY", item.AnchorY, true);
        });
        // With two axles, one spring fails, two pass and so do three: surplus entries are
        // accepted.
        if (v.Ok() && s.SuspensionItems.size() < axles) v.Fail("SuspensionItems", "needs one spring per axle");
    });
    r.Objects<WheelsVariantTemplate>("Wheels", car.Wheels, true, [axles](Reader& v, WheelsVariantTemplate& w) {
        v.Value("EngineTorqueMultiplier", w.EngineTorqueMultiplier);
        v.Value("WheelMass", w.WheelMass);
        v.Value("Friction", w.Friction);
        v.Value("Bouncinnes", w.Bouncinnes);
        v.Value("SortingOrder", w.SortingOrder);
        v.Objects<CarWheelTemplate>("Wheels", w.Wheels, true, [](Reader& i, CarWheelTemplate& wheel) {
            i.Value("Radius", wheel.Radius, true);
            i.Value("Sprite", wheel.Sprite);
            if (i.Ok() && wheel.Radius <= 0.0f) i.Fail("Radius", "must be above 0");
        });
        // Surplus wheels are accepted too; AddWheelSet leaves those without an axle at their
        // default position.
        if (v.Ok() && w.Wheels.size() < axles) v.Fail("Wheels", "needs one wheel per axle");
        if (v.Ok() && w.WheelMass <= 0.0f) v.Fail("WheelMass", "must be above 0");
    });
    r.Objects<BreaksVariantTemplate>("Breaks", car.Breaks, true, [](Reader& v, BreaksVariantTemplate& b) {
        v.Value("BreakTorque", b.BreakTorque, true);
    });
    r.Objects<FuelVariantTemplate>("Fuel", car.Fuel, true, [](Reader& v, FuelVariantTemplate& f) {
        v.Value("Capacity", f.Capacity, true);
    });
}

// Checks the length of each variant list in one place, after they are all read. At least one entry
// is needed because index 0 is the base variant.
void CheckListLengths(Reader& r, const CarTemplate& car) {
    const std::pair<const char*, std::size_t> lists[] = {
        {"Engine", car.Engine.size()},         {"Transmission", car.Transmission.size()},
        {"Suspension", car.Suspension.size()}, {"Wheels", car.Wheels.size()},
        {"Breaks", car.Breaks.size()},         {"Fuel", car.Fuel.size()},
    };
    for (const auto& [name, size] : lists) {
        // Fail keeps the first problem, so when several lists are wrong the earliest in the table
        // is named.
        if (size == 0 || size > kMaxVariants) r.Fail(name, "must hold 1 to 6 variants");
    }
}

}  // namespace

// Returns the car only when every section passed; otherwise nullopt, with the reason copied to
// error if the caller gave one. On success error is left untouched.
std::optional<CarTemplate> ReadCarTemplate(const platform::Json& json, const std::string& carId, std::string* error) {
    // A local text gives the Readers something to refer to even when error is null.
    std::string problem;
    CarTemplate car;
    car.Id = carId;
    Reader r(json, carId, problem);
    std::string id;
    r.Value("Id", id, true);
    if (r.Ok() && id != carId) r.Fail("Id", "must equal the template's name '" + carId + "'");
    r.Object("Body", true, [&](Reader& b) { ReadBody(b, car.Body); });
    r.Object("Cap", true, [&](Reader& c) {
        c.Vector("Center", car.Cap.Center, true);
        c.Vector("Size", car.Cap.Size, true);
    });
    // Without this member Driver.Sprite stays empty, and AddDriver then creates no driver.
    r.Object("Driver", false, [&](Reader& d) {
        d.Value("Sprite", car.Driver.Sprite);
        d.Vector("Position", car.Driver.Position);
        d.Value("SortingOrder", car.Driver.SortingOrder);
    });
    r.Objects<CarAxleTemplate>("Axles", car.Axles, true, [](Reader& a, CarAxleTemplate& axle) {
        a.Vector("Anchor", axle.Anchor, true);
        a.Vector("DroopAnchor", axle.DroopAnchor, true);
        a.Value("DroopDistance", axle.DroopDistance, true);
    });
    // Must be checked here, because with zero axles the later "one per axle" tests would accept
    // empty spring and wheel lists.
    if (r.Ok() && car.Axles.empty()) r.Fail("Axles", "needs at least one axle");
    r.Object("Dust", false, [&](Reader& d) { ReadEmitter(d, car.Dust); });
    // Emitter settings and placement share one JSON object, although CarTemplate keeps the
    // position and rotation in fields of their own.
    r.Object("Exhaust", false, [&](Reader& e) {
        ReadEmitter(e, car.Exhaust);
        e.Vector("Position", car.ExhaustPosition);
        e.Value("Rotation", car.ExhaustRotation);
    });
    r.Value("EngineSound", car.EngineSound);
    r.Value("ReverseSpeedTreshold", car.ReverseSpeedTreshold);
    r.Value("FloatVolumeForEngine", car.FloatVolumeForEngine);
    r.Value("EngineSoundPitchStart", car.EngineSoundPitchStart);
    // Skipped after a failure, when the axle list may be incomplete and its count would mean
    // nothing.
    if (r.Ok()) ReadVariants(r, car);
    if (r.Ok()) CheckListLengths(r, car);
    if (!r.Ok()) {
        if (error != nullptr) *error = problem;
        return std::nullopt;
    }
    return car;
}

}  // namespace rr
