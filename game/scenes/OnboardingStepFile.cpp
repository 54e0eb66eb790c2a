/*
 * Turns a scene's JSON step file into onboarding steps in two passes. The first reads each step
 * into a StepPlan with its flags, its checker data and one maker function per event, and checks
 * names and fields on the way. The second, BuildStep, creates the objects, and starts only when
 * the whole file has been read. A ParseError in the first pass is logged with the path of entries
 * that led to it and leaves the guide as it was. The table in Kinds connects an event's "kind" to
 * the code that reads its fields and returns its maker.
 */
#include "game/scenes/OnboardingStepFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/container/GameDataContainer.h"
#include "game/onboarding/pointer/PointerVisualEventHandlers.h"
#include "game/onboarding/visual/BubbleVisualEventHandlers.h"
#include "game/onboarding/visual/BuildProcessContinueChecker.h"
#include "game/onboarding/visual/BuildWaitVisualEventHandlers.h"
#include "game/onboarding/visual/BuildingFinishStatePassChecker.h"
#include "game/onboarding/visual/InputVisualEventHandlers.h"
#include "game/onboarding/visual/SmallVisualEventHandlers.h"
#include "game/scenes/village/VillageVisualSteps.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/input/VillageBuildingsInputFilter.h"

namespace Scenes {

namespace {

using namespace DynamicVisualEventSystem;
using engine::Json;
using Kind = OnboardingTarget::Kind;

// The step being built, for its events.
struct StepParts {
  DynamicVisualEventManager* step = nullptr;
  // The step's pass checkers under the names the file gives them. BuildStep fills this map once
  // the step's object exists.
  std::map<std::string, StatePassChecker*, std::less<>> flags;
  // Null when the step has no checker. The kinds that use it refuse such a step while reading, so
  // their makers do not test it.
  BuildProcessContinueChecker* checker = nullptr;
};

// Makes one event of a step, all its fields read and checked beforehand.
using EventMaker = std::function<BaseVisualEvent*(OnboardingGuide&, StepParts&, const std::string& name)>;

// A step as read from the file, before any of its objects exist. A plan can be dropped at any
// point without leaving something behind in the scene.
struct StepPlan {
  std::string name;
  std::vector<std::string> flags;
  bool hasChecker = false;
  std::vector<BuildProcessContinueChecker::BuildingCheckerData> checkerData;
  std::string shopClosedPassFlag;
  struct Event {
    // The name of the event's object and the names of the flags it reads and writes. An empty flag
    // name means no flag.
    std::string name, read, write;
    float delay = 0;
    EventMaker make;
  };
  // Kept in file order, which is also the order in which BuildStep adds them to the step.
  std::vector<Event> events;
};

// Declared as never returning, so the code after a failed test, such as the dereference in
// Required, is reached only with a usable value.
[[noreturn]] void Refuse(const std::string& problem) { throw engine::ParseError(problem); }

// Runs `read`, naming `entry` in front of what it refuses.
template <class F>
auto Within(const std::string& entry, F&& read) {
  // Calls nest, and each level puts its entry in front: a bad field in the first event of the
  // second step reads as steps[1] "name": events[0] "kind": and then the problem. JSON exceptions
  // become ParseError here too, so the outer levels and ReadVisualSteps handle one type.
  try {
    return read();
  } catch (const engine::ParseError& e) {
    throw engine::ParseError(entry + ": " + e.what());
  } catch (const Json::exception& e) {
    throw engine::ParseError(entry + ": " + e.what());
  }
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Object:
      return "an object";
    case Kind::Button:
      return "a button";
    case Kind::ScrollView:
      return "a scroll view";
    case Kind::Building:
      return "a building kind";
    case Kind::DeployBar:
      return "a deploy bar";
  }
  return "?";
}

// Looks up the target names a step file uses and checks that each is of the kind its field needs.
// It keeps a reference to the map, and its results point into it, so the map must outlive both the
// reader and those pointers.
class Reader {
 public:
  explicit Reader(const OnboardingTargets& targets) : targets_(targets) {}

  // The target named by `key` (null when the key is absent), of kind `kind`;
  // a Button serves where an object is asked for.
  const OnboardingTarget* Target(const Json& entry, std::string_view key, Kind kind) const {
    // An absent key and an explicit null both mean that no target is wanted. A name that is given
    // has to exist, so a misspelt one is refused and does not pass as absent.
    const auto value = entry.find(key);
    if (value == entry.end() || value->is_null()) return nullptr;
    std::string name;
    engine::json::Read(entry, key, name);
    return Named(name, key, kind);
  }
  // Guarantees a known name of the right kind, but not a filled target: its object, button or
  // building may still be null when the scene did not find it.
  const OnboardingTarget& Required(const Json& entry, std::string_view key, Kind kind) const {
    const OnboardingTarget* target = Target(entry, key, kind);
    if (!target) Refuse("Field '" + std::string(key) + "' is missing");
    return *target;
  }
  const OnboardingTarget* Named(const std::string& name, std::string_view key, Kind kind) const {
    auto it = targets_.find(name);
    if (it == targets_.end()) Refuse("Field '" + std::string(key) + "': unknown target '" + name + "'");
    // The exception works one way. A button target passes as an object, but a plain object such as
    // "Bubble" is refused where a button is asked for.
    const bool fits = it->second.kind == kind || (kind == Kind::Object && it->second.kind == Kind::Button);
    if (!fits) Refuse("Field '" + std::string(key) + "': the target '" + name + "' is not " + KindName(kind));
    return &it->second;
  }

 private:
  const OnboardingTargets& targets_;
};

// Gives null for a null target, for a target without an object and for an object without a Button
// component.
engine::ui::Button* ButtonOf(const OnboardingTarget* target) {
  return target && target->object ? target->object->GetComponent<engine::ui::Button>() : nullptr;
}

engine::Vector3 ReadVector(const Json& entry, std::string_view key) {
  std::vector<float> v;
  engine::json::Read(entry, key, v);
  // An absent key and an empty list both mean a zero vector. Other lengths than 3 are refused, so
  // [1, 2] is an error and not a vector with z at 0.
  if (v.empty()) return {};
  if (v.size() != 3) Refuse("Field '" + std::string(key) + "' must be a list of 3 numbers");
  return {v[0], v[1], v[2]};
}

template <class T>
T* Make(OnboardingGuide& guide, StepParts& parts, const std::string& name) {
  return guide.Add<T>(parts.step, name);
}

// Each kind reads its fields and gives the maker of its event. `plan` is its
// step, read as far as the step's own fields.
using KindReader = std::function<EventMaker(const Json&, const Reader&, const StepPlan&, const OnboardingStepScene&)>;

// The table is built on the first call and then shared. Each entry works in two stages: the outer
// function reads and checks the JSON at once, and the maker it returns runs after the parsed JSON
// is gone. A maker must therefore capture the values it needs by copy and never a reference to the
// entry. Work that changes the guide or the scene belongs in the maker, since a later entry may
// still refuse the file.
const std::map<std::string, KindReader, std::less<>>& Kinds() {
  static const std::map<std::string, KindReader, std::less<>> kinds = {
      {"StorytellerVisualEventHandler",
       [](const Json& e, const Reader& r, const StepPlan&, const OnboardingStepScene&) -> EventMaker {
         engine::GameObject* panel = r.Required(e, "storyTellerGirlPanel", Kind::Object).object;
         bool isOpen = false;
         engine::json::Read(e, "isOpen", isOpen);
         return [=](OnboardingGuide& g, StepParts& p, const std::string& n) {
           auto* event = Make<StorytellerVisualEventHandler>(g, p, n);
           event->storyTellerGirlPanel = panel;
           event->isOpen = isOpen;
           return event;
         };
       }},
      {"MapMoveInputVisualEventHandler",
       [](const Json& e, const Reader&, const StepPlan&, const OnboardingStepScene&) -> EventMaker {
         bool isInputFree = false;
         engine::json::Read(e, "isInputFree", isInputFree);
         return [=](OnboardingGuide& g, StepParts& p, const std::string& n) {
           auto* event = Make<MapMoveInputVisualEventHandler>(g, p, n);
           event->isInputFree = isInputFree;
           return event;
         };
       }},
      {"BubblePopUpVisualEventHandler",
       [](const Json& e, const Reader&, const StepPlan&, const OnboardingStepScene&) -> EventMaker {
         int32_t index = 0;
         // Required, since a silent default of 0 would show the first text in place of the
         // intended one.
         engine::json::ReadRequired(e, "_popUpValue", index);
         return [=](OnboardingGuide& g, StepParts& p, const std::string& n) {
           auto* event = Make<BubblePopUpVisualEventHandler>(g, p, n);
           event->_popUpValue = index;
           event->_popUpReference = g.bubble;
           event->_popUpText = g.bubbleText;
           event->_popUpDatas = g.bubbles;
           return event;
         };
       }},
      {"BubblePopUpWaitInputVisualEventHandler",
       [](const Json&, const Reader&, const StepPlan&, const OnboardingStepScene&) -> EventMaker {
         return [](OnboardingGuide& g, StepParts& p, const std::string& n) {
           return Make<BubblePopUpWaitInputVisualEventHandler>(g, p, n);
         };
       }},
      {"BubblePopUpWaitBuildVisualEventHandler",
       [](const Json& e, const Reader&, const StepPlan&, const OnboardingStepScene&) -> EventMaker {
         // Wraps the event's own counter type to give it a FromJson, through which the list is
         // read. A field that is absent keeps the counter's default.
         struct Counter {
           BuildWaitVisualEventBase::BuildCounter value;
           void FromJson(const Json& j) {
             engine::json::Read(j, "buildingID", value.buildingID);
             engine::json::Read(j, "buildingCategory", value.buildingCategory);
             engine::json::Read(j, "buildCount", value.buildCount);
           }
         };
         std::vector<Counter> counters;
         engine::json::Read(e, "buildCounter", counters);
         return [=](OnboardingGuide& g, StepParts& p, const std::string& n) {
           auto* event = Make<BubblePopUpWaitBuildVisualEventHandler>(g, p, n);
           for (const Counter& c : counters) event->buildCounter.push_back(c.value);
           // Its step's play and end listen for the builds and stop.
           g.bindings->subscriptions.push_back(p.step->OnPlayEvent.Add([event] { event->EventListener(); }));
           // Both lambdas hold a plain pointer to the event. It sits on a child object of the step
           // that calls them, so the two live together.
           g.bindings->subscriptions.push_back(p.step->OnEndEvent.Add([event] { event->EventDeListener(); }));
           return event;
         };
       }},
      {"UIActivatorVisualEventHandler",
       [](const Json& e, const Reader& r, const StepPlan&, const OnboardingStepScene&) -> EventMaker {
         bool isActive = false;
         std::vector<std::string> names;
         engine::json::Read(e, "isActive", isActive);
         engine::json::Read(e, "uiObjects", names);
         std::vector<engine::GameObject*> objects;
         // Each name is looked up on its own, and one unknown name refuses the file. An absent
         // list gives an event that switches nothing.
         for (const std::string& name : names) objects.push_back(r.Named(name, "uiObjects", Kind::Object)->object);
         return [=](OnboardingGuide& g, StepParts& p, const std::string& n) {
           auto* event = Make<UIActivatorVisualEventHandler>(g, p, n);
           event->isActive = isActive;
           event->uiObjects = objects;
           return event;
         };
       }},
      {"BuildingFinishStatePassChecker",
       [](const Json& e, const Reader&, const StepPlan& step, const OnboardingStepScene&) -> EventMaker {
         // A step's own fields are read before its events, so the plan already tells whether there
         // will be a checker to hand over.
         if (!step.hasChecker) Refuse("its step has no buildProcessContinueChecker");
         // BuildStep sets the flag itself. The test is here because the general reading in
         // ReadStep accepts an absent flag, while this kind requires the field.
         if (!e.contains("statePassCheckerWrite")) Refuse("Field 'statePassCheckerWrite' is missing");
         return [](OnboardingGuide& g, StepParts& p, const std::string& n) {
           auto* event = Make<BuildingFinishStatePassChecker>(g, p, n);
           event->buildProcessContinueChecker = p.checker;
           return event;
         };
       }},
      {"PointerSetterWaitButtonVisualEventHandler",
       [](const Json& e, const Reader& r, const StepPlan&, const OnboardingStepScene&) -> EventMaker {
         engine::ui::Button* button = ButtonOf(&r.Required(e, "waiterButton", Kind::Button));
         // The maker keeps this pointer into the target map. That holds because ReadVisualSteps
         // runs the makers while its map is still alive.
         const OnboardingTarget* at = r.Target(e, "pointerSetter", Kind::Object);
         int32_t clickCount = 1;
         engine::json::Read(e, "clickCount", clickCount);
         return [=](OnboardingGuide& g, StepParts& p, const std::string& n) {
           auto* event = Make<PointerSetterWaitButtonVisualEventHandler>(g, p, n);
           event->waiterButton = button;
           // Called in the maker and not while reading, because PointerAt creates an anchor object
           // and adds a layout. Without a "pointerSetter" field it gets null and gives a setter
           // that leaves the pointer where it is.
           event->pointerSetter = g.PointerAt(at ? at->object : nullptr);
           event->clickCount = clickCount;
           return event;
         };
       }},
      {"ShopInputVisualEventHandler",
       [](const Json& e, const Reader& r, const StepPlan&, const OnboardingStepScene&) -> EventMaker {
         engine::ui::ScrollRect* scroll = r.Required(e, "scrollRect", Kind::ScrollView).scrollRect;
         return [=](OnboardingGuide& g, StepParts& p, const std::string& n) {
           auto* event = Make<ShopInputVisualEventHandler>(g, p, n);
           event->scrollRect = scroll;
           return event;
         };
       }},
      {"PointerSetteWaitScolRectVisualEventHandler",
       [](const Json& e, const Reader& r, const StepPlan&, const OnboardingStepScene&) -> EventMaker {
         engine::ui::ScrollRect* scroll = r.Required(e, "scrollRect", Kind::ScrollView).scrollRect;
         engine::GameObject* item = r.Required(e, "item", Kind::Object).object;
         engine::ui::Button* button = ButtonOf(&r.Required(e, "waiterButton", Kind::Button));
         const OnboardingTarget* at = r.Target(e, "pointerSetter", Kind::Object);
         return [=](OnboardingGuide& g, StepParts& p, const std::string& n) {
           auto* event = Make<PointerSetteWaitScolRectVisualEventHandler>(g, p, n);
           event->scrollRect = scroll;
           // The item's target may be known by name and still have no object; the event then gets
           // a null rectangle.
           event->item = item ? item->transform()->AsRect() : nullptr;
           event->waiterButton = button;
           event->pointerSetter = g.PointerAt(at ? at->object : nullptr);
           return event;
         };
       }},
      {"PointerSetterBuilderVisualEventHandler",
       [](const Json& e, const Reader&, const StepPlan&, const OnboardingStepScene&) -> EventMaker {
         // The scale used when the file gives none.
         float scale = 0.4f;
         engine::json::Read(e, "pointterScale", scale);
         const engine::Vector3 offset = ReadVector(e, "pointterPositionOffset");
         return [=](OnboardingGuide& g, StepParts& p, const std::string& n) {
           auto* event = Make<PointerSetterBuilderVisualEventHandler>(g, p, n);
           // The bare ring without a layout of its own. This event is given a scale and an offset
           // in place of an anchor made in a target.
           event->pointerSetter = g.pointer;
           event->pointterScale = scale;
           event->pointterPositionOffset = offset;
           return event;
         };
       }},
      {"PointerSetterBuildingSelectWaitBuildingVisualEventHandler",
       [](const Json& e, const Reader& r, const StepPlan& step, const OnboardingStepScene& scene) -> EventMaker {
         if (!step.hasChecker) Refuse("its step has no buildProcessContinueChecker");
         const Global::Data::BuildingTypeData* kind = r.Required(e, "buildingTypeData", Kind::Building).building;
         float scale = 0.77f;
         engine::json::Read(e, "pointterScale", scale);
         const engine::Vector3 offset = ReadVector(e, "pointterPositionOffset");
         // Taken out of `scene` so that the maker copies this one pointer; using `scene` inside it
         // would copy the whole structure.
         Global::Data::BuildingDynamicDataProvider* map = scene.map;
         return [=](OnboardingGuide& g, StepParts& p, const std::string& n) {
           auto* event = Make<PointerSetterBuildingSelectWaitBuildingVisualEventHandler>(g, p, n);
           event->buildingTypeData = kind;
           event->buildingDynamicDataProvider = map;
           event->buildProcessContinueChecker = p.checker;
           event->pointerSetter = g.pointer;
           event->pointterScale = scale;
           event->pointterPositionOffset = offset;
           return event;
         };
       }},
      {"PointerSetterSoldierSelectVistualEventHandler",
       [](const Json& e, const Reader& r, const StepPlan&, const OnboardingStepScene&) -> EventMaker {
         // Only gives the variable a starting value. The field is required, so a file without it
         // is refused and Barbarian is not assumed.
         auto soldier = Global::Data::BarracksSoldier::Barbarian;
         engine::json::ReadRequired(e, "barracksSoldier", soldier);
         WarZone::SoldierSpawnAreaManager* bar = r.Required(e, "soldierSpawnAreaManager", Kind::DeployBar).deployBar;
         return [=](OnboardingGuide& g, StepParts& p, const std::string& n) {
           auto* event = Make<PointerSetterSoldierSelectVistualEventHandler>(g, p, n);
           event->barracksSoldier = soldier;
           event->soldierSpawnAreaManager = bar;
           event->pointerSetter = g.pointer;
           return event;
         };
       }},
  };
  return kinds;
}

// Labels a list entry for messages: list "events", index 2 and name "Tap" give events[2] "Tap",
// and an empty name gives just events[2].
std::string Entry(const char* list, size_t i, const std::string& name) {
  return std::string(list) + "[" + std::to_string(i) + "]" + (name.empty() ? "" : " \"" + name + "\"");
}

// A flag the step declares, or none for an absent key.
std::string FlagName(const Json& entry, std::string_view key, const StepPlan& step) {
  std::string name;
  engine::json::Read(entry, key, name);
  // Compares with the flags read so far, so the step's "passCheckers" must be read before this is
  // called. A name that passes is certain to be found later in BuildStep.
  if (!name.empty() && std::find(step.flags.begin(), step.flags.end(), name) == step.flags.end())
    Refuse("Field '" + std::string(key) + "': the step declares no pass checker '" + name + "'");
  return name;
}

// Reads the step's own fields first and its events last, because the events are checked against
// the flags and the checker declared by the step.
StepPlan ReadStep(const Json& json, const Reader& reader, const OnboardingStepScene& scene) {
  if (!json.is_object()) Refuse("a step must be an object");
  StepPlan plan;
  engine::json::ReadRequired(json, "name", plan.name);
  engine::json::Read(json, "passCheckers", plan.flags);
  // A null counts as no checker. An empty object does declare one, with no building data, and that
  // is enough for the kinds that ask for a checker.
  if (const auto checker = json.find("buildProcessContinueChecker"); checker != json.end() && !checker->is_null()) {
    plan.hasChecker = true;
    if (!checker->is_object()) Refuse("Field 'buildProcessContinueChecker' must be an object");
    const Json* data = checker->contains("buildingCheckerData") ? &(*checker)["buildingCheckerData"] : nullptr;
    if (data && !data->is_array()) Refuse("Field 'buildProcessContinueChecker.buildingCheckerData' must be a list");
    // `data` is null when the list is absent, and the loop then does not run.
    for (size_t i = 0; data && i < data->size(); ++i) {
      const std::string entry = "buildProcessContinueChecker.buildingCheckerData[" + std::to_string(i) + "]";
      Within(entry, [&] {
        const OnboardingTarget& kind = reader.Required((*data)[i], "buildingTypeData", Kind::Building);
        int32_t count = 0;
        engine::json::ReadRequired((*data)[i], "buildngCount", count);
        // A kind the scene could not find is left out, as it would be left unbuilt.
        if (kind.building) plan.checkerData.push_back({kind.building, count});
      });
    }
  }
  plan.shopClosedPassFlag = FlagName(json, "shopClosedPassFlag", plan);
  const Json* events = json.contains("events") ? &json["events"] : nullptr;
  // The list must be there but may be empty, which gives a step without events.
  if (!events || !events->is_array()) Refuse("Field 'events' must be a list");
  for (size_t i = 0; i < events->size(); ++i) {
    const Json& e = (*events)[i];
    std::string kind;
    // A first, lenient look at the kind, just to label messages. It stays empty for an entry that
    // is no object or has no text there, and the strict reading inside Within then reports the
    // problem under the entry's index.
    if (e.is_object() && e.contains("kind") && e["kind"].is_string()) kind = e["kind"].get<std::string>();
    Within(Entry("events", i, kind), [&] {
      if (!e.is_object()) Refuse("an event must be an object");
      engine::json::ReadRequired(e, "kind", kind);
      auto reads = Kinds().find(kind);
      if (reads == Kinds().end()) Refuse("unknown kind '" + kind + "'");
      StepPlan::Event event;
      // The kind serves as the object's name unless the entry has a "name" of its own.
      event.name = kind;
      engine::json::Read(e, "name", event.name);
      engine::json::Read(e, "DelayTime", event.delay);
      event.read = FlagName(e, "statePassCheckerRead", plan);
      event.write = FlagName(e, "statePassCheckerWrite", plan);
      // Runs after the fields common to all kinds. It gets the plan as read so far, with the
      // step's flags and checker but without this event.
      event.make = reads->second(e, reader, plan, scene);
      plan.events.push_back(std::move(event));
    });
  }
  return plan;
}

// Creates one step from its plan. The checker and the flags come before the events, because the
// makers take the checker from `parts` and each event is then linked to its flags.
void BuildStep(OnboardingGuide& guide, const StepPlan& plan) {
  StepParts parts;
  parts.step = guide.AddStep(plan.name);
  engine::GameObject* go = parts.step->gameObject();
  if (plan.hasChecker) {
    parts.checker = go->AddComponent<BuildProcessContinueChecker>();
    parts.checker->buildingCheckerData = plan.checkerData;
  }
  for (const std::string& flag : plan.flags) parts.flags[flag] = go->AddComponent<StatePassChecker>();
  // An empty name gives null. For other names `at` finds an entry, because FlagName accepted only
  // names from the list that filled this map.
  auto flag = [&](const std::string& name) { return name.empty() ? nullptr : parts.flags.at(name); };
  for (const StepPlan::Event& e : plan.events) {
    BaseVisualEvent* event = e.make(guide, parts, e.name);
    // The delay and both flags are common to all kinds and are set here, so the makers in the
    // table leave them alone.
    event->DelayTime = e.delay;
    event->statePassCheckerRead = flag(e.read);
    event->statePassCheckerWrite = flag(e.write);
  }
  // The component is added just for steps that name such a flag; it gets the same checker object
  // that the step's events read or write.
  if (!plan.shopClosedPassFlag.empty()) go->AddComponent<ShopClosedPassFlag>()->flag = flag(plan.shopClosedPassFlag);
}

}  // namespace

// Returns true when every step was built and false when the text was refused. An empty "steps"
// list counts as success and adds nothing.
bool ReadVisualSteps(OnboardingGuide& guide, std::string_view text, std::string_view fileName,
                     const OnboardingStepScene& scene) {
  // A copy, so that the guide's own targets do not end up in the scene's list. `emplace` keeps an
  // entry that exists, so a scene target already named "Bubble" or "Storyteller" wins over the
  // guide's.
  OnboardingTargets targets = scene.targets;
  targets.emplace("Bubble", OnboardingTarget{Kind::Object, guide.bubble});
  // In a guide without a storyteller the name stays unknown, and a file that uses it is refused,
  // unless the scene supplies a target of that name.
  if (guide.storyteller) targets.emplace("Storyteller", OnboardingTarget{Kind::Object, guide.storyteller});
  const Reader reader(targets);
  std::vector<StepPlan> plans;
  try {
    Json json;
    try {
      json = Json::parse(text);
    } catch (const Json::parse_error& e) {
      // Thrown from inside the inner handler, so the outer one catches it and logs it like the
      // other refusals.
      Refuse(std::string("not valid JSON: ") + e.what());
    }
    if (!json.is_object() || !json.contains("steps") || !json["steps"].is_array())
      Refuse("a step file is an object with a \"steps\" list");
    const Json& steps = json["steps"];
    for (size_t i = 0; i < steps.size(); ++i) {
      // Read here only for the label in messages. ReadStep reads the name again and insists on it.
      std::string name;
      if (steps[i].is_object() && steps[i].contains("name") && steps[i]["name"].is_string())
        name = steps[i]["name"].get<std::string>();
      plans.push_back(Within(Entry("steps", i, name), [&] { return ReadStep(steps[i], reader, scene); }));
    }
  } catch (const engine::ParseError& e) {
    engine::Debug::LogError(std::string(fileName) + ": " + e.what() + "; the guided steps are left out");
    return false;
  }
  // Reached only when all steps were read, so an error in the last step does not leave the earlier
  // ones built.
  for (const StepPlan& plan : plans) BuildStep(guide, plan);
  return true;
}

// `path` is relative to the data folder and has no extension: "Onboarding/Steps" reads
// Onboarding/Steps.json. The messages use that relative name.
bool LoadVisualSteps(OnboardingGuide& guide, std::string_view path, const OnboardingStepScene& scene) {
  const std::string fileName = std::string(path) + ".json";
  std::ifstream in(engine::Paths::dataPath() / fileName, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A file that did not open has already set the stream's failure state, so this one test covers
  // opening and reading. An empty file passes it and is then refused by ReadVisualSteps as invalid
  // JSON.
  if (!in) {
    engine::Debug::LogError(fileName + ": cannot be read; the guided steps are left out");
    return false;
  }
  return ReadVisualSteps(guide, text.str(), fileName, scene);
}

}  // namespace Scenes
