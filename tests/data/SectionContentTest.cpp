// The shipped sections: their records, the models the records name and the first resort's pace.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ClientsData.h"
#include "data/DataLibrary.h"
#include "data/DemonsSpawnerData.h"
#include "data/SectionData.h"
#include "data/UpgradeLiftsProcessingData.h"
#include "data/UpgradeLiftsQueueData.h"
#include "data/UpgradeProcessingData.h"
#include "data/UpgradeProfitData.h"
#include "data/UpgradeStandsData.h"
#include "platform/content/ContentLibrary.h"

namespace {

using namespace Brimvale::Data;

// Display order of the sections, which is also the order they are meant to be bought in.
const std::vector<std::string> kSections = {"ParkEntrance", "Lifts",  "Bricks",   "Rakes",
                                            "TomatoThrow",  "Bow",    "Cauldron", "Portal",
                                            "HamsterWheel", "Pushups"};

// Each test runs on a new fixture, so the shipped content is loaded again for it. The library
// stays a member because the tests keep references and pointers into its records until they end.
class SectionContentTest : public testing::Test {
protected:
    SectionContentTest() : content(BRIMVALE_CONTENT_DIR), library(DataLibrary::Load(content)) {}

    // A missing record throws instead of giving null, so callers can chain straight into the
    // result. GoogleTest reports the exception as a failure of the running test, with the name in
    // the message.
    const SectionData& Section(const std::string& name) {
        const SectionData* record = library->Find<SectionData>(name);
        if (record == nullptr) {
            throw std::runtime_error("no section record " + name);
        }
        return *record;
    }

    // Every object of a template in hierarchy order, nested template instances expanded.
    void Walk(const nlohmann::json& object,
              const std::function<void(const nlohmann::json&)>& visit) {
        if (object.contains("template")) {
            Walk(content.Json("templates/" + object["template"].get<std::string>() + ".json"),
                 visit);
            return;
        }
        // The parent is visited before its children and the children in array order. The stand
        // index depends on this order.
        visit(object);
        if (const auto children = object.find("children"); children != object.end()) {
            for (const auto& child : *children) {
                Walk(child, visit);
            }
        }
    }

    // Only the object's own components count, not those of its children. A component without a
    // type compares as an empty string and an object without components gives false, so neither
    // raises an error.
    static bool HasComponent(const nlohmann::json& object, const std::string& type) {
        const auto components = object.value("components", nlohmann::json::array());
        return std::any_of(components.begin(), components.end(), [&](const nlohmann::json& c) {
            return c.value("type", std::string()) == type;
        });
    }

    // The service spots of a model, in hierarchy order (= stand index).
    std::vector<const nlohmann::json*> StandSpots(const nlohmann::json& model) {
        // The pointers lead into the JSON documents and copy nothing, so they can be used only
        // while those documents stay in place.
        std::vector<const nlohmann::json*> spots;
        Walk(model, [&](const nlohmann::json& object) {
            if (HasComponent(object, "ProgressableObjective")) {
                spots.push_back(&object);
            }
        });
        return spots;
    }

    // Must stay declared before the library: members are initialized in declaration order, and the
    // constructor passes this one to Load.
    platform::ContentLibrary content;
    std::unique_ptr<DataLibrary> library;
};

// The equal count, the lookup of each name and the match of type and name together rule out
// missing as well as surplus sections.
TEST_F(SectionContentTest, ShipsEverySectionWithItsTracks) {
    ASSERT_EQ(library->All<SectionData>().size(), kSections.size());
    for (const std::string& name : kSections) {
        SCOPED_TRACE(name);
        const SectionData& section = Section(name);
        EXPECT_EQ(SectionTypeName(section.type), name);
        EXPECT_FALSE(section.Guid.empty());
        EXPECT_FALSE(section.icon.empty());
        EXPECT_FALSE(section.sectionName.empty());
        EXPECT_FALSE(section.sectionDescription.empty());
        EXPECT_FALSE(section.buildViewDescription.empty());
        // Exactly one plot is expected, for example "PlotBow". One entry is enough for several
        // resorts, since the lookup falls back to the last entry for a higher resort index.
        EXPECT_EQ(section.notBoughtTemplates, std::vector<std::string>{"Plot" + name});

        const auto* stands = section.GetUpgradeType<UpgradeStandsData>();
        ASSERT_NE(stands, nullptr);
        EXPECT_EQ(stands->maxStands, 5);
        // One price fewer than stands: the first stand comes with the section, so the prices cover
        // the steps 1 to 2 up to 4 to 5.
        EXPECT_EQ(stands->standsPrices.size(), 4u);
        // Equal neighbours still count as sorted, so a price may repeat but must not drop.
        EXPECT_TRUE(std::is_sorted(stands->standsPrices.begin(), stands->standsPrices.end()));
        const auto* processing = section.GetUpgradeType<UpgradeProcessingData>();
        // A failed ASSERT leaves the whole test, not just this round of the loop, so the sections
        // after it go unchecked in that run. It has to come before the pointer is used.
        ASSERT_NE(processing, nullptr);
        EXPECT_GE(processing->baseProcessingTime, 3.0f);
        EXPECT_LE(processing->baseProcessingTime, 8.0f);
        EXPECT_GT(processing->processingUpgradeCostMultiplier, 1.0);

        std::vector<BonusData> milestones;
        // Lifts have no profit track. Their milestones sit on the processing track instead, so the
        // list is taken from a different place before the shared checks below.
        if (name == "Lifts") {
            EXPECT_EQ(section.GetUpgradeType<UpgradeProfitData>(), nullptr);
            const auto* speed = section.GetUpgradeType<UpgradeLiftsProcessingData>();
            // The lifts track derives from the processing track, so both lookups must find the
            // same object. As processing is known not to be null, this also makes sure that speed
            // can be dereferenced.
            ASSERT_EQ(speed, processing);
            milestones = speed->bonusDatas;
            const auto* queue = section.GetUpgradeType<UpgradeLiftsQueueData>();
            ASSERT_NE(queue, nullptr);
            EXPECT_EQ(queue->MaxLevel(), 10);
            EXPECT_FALSE(section.isBoughtOnStart);
            EXPECT_GT(section.buyPrice, 0);
        } else {
            const auto* profit = section.GetUpgradeType<UpgradeProfitData>();
            ASSERT_NE(profit, nullptr);
            EXPECT_GT(profit->baseProfit, 0);
            EXPECT_GT(profit->profitUpgradeBonus, 0);
            EXPECT_GT(profit->profitUpgradeCostMultiplier, 1.0);
            milestones = profit->bonusDatas;
            for (const BonusData& milestone : milestones) {
                // A factor of 1 is allowed, for a milestone that changes only the model. A factor
                // of 0 would be skipped by the multiplier query, so it has no place in shipped
                // data.
                EXPECT_GE(milestone.profitsMultiplier, 1) << milestone.level;
            }
        }
        if (name == "ParkEntrance") {
            EXPECT_TRUE(section.isBoughtOnStart);
            EXPECT_EQ(section.buyPrice, 0);
        } else {
            EXPECT_TRUE(section.isVisibleInSectionBuildView);
        }

        // Must stay an ASSERT, as front() on the next line needs a list that is not empty.
        ASSERT_GE(milestones.size(), 4u);
        EXPECT_EQ(milestones.front().level, 1) << "the first milestone is the initial model";
        std::set<std::string> models;
        for (size_t i = 0; i < milestones.size(); ++i) {
            ASSERT_EQ(milestones[i].sceneTemplates.size(), 1u);
            // Milestones are counted from 1 in the names: the third milestone of Bow, at i = 2,
            // must name "SectionBow_M3".
            const std::string expected = "Section" + name + "_M" + std::to_string(i + 1);
            EXPECT_EQ(milestones[i].sceneTemplates[0], expected);
            models.insert(milestones[i].sceneTemplates[0]);
        }
        EXPECT_EQ(models.size(), milestones.size()) << "each milestone has its own model";
    }
}

TEST_F(SectionContentTest, EveryModelHasFiveServiceSpotsWithQueuesAndEveryPlotNone) {
    std::set<std::string> referenced;
    for (const TemplateReference& reference : library->ReferencedTemplates()) {
        ASSERT_TRUE(content.Exists("templates/" + reference.name + ".json"))
            << reference.where << ": no template '" << reference.name << "'";
        // Clients, demons and boats are templates too; only the sections' ones are models.
        if (reference.where.find("sections.json: ") != std::string::npos) {
            // The set drops repeated names, so a template used by several records is checked once.
            referenced.insert(reference.name);
        }
    }
    // Without this, a changed wording of the reference's origin would leave the set empty and the
    // loop below would pass without checking anything.
    ASSERT_FALSE(referenced.empty());
    for (const std::string& name : referenced) {
        SCOPED_TRACE(name);
        const nlohmann::json& model = content.Json("templates/" + name + ".json");
        EXPECT_EQ(model.value("name", std::string()), name) << "a model is named after its file";
        const auto spots = StandSpots(model);
        // Comparing the result of rfind from position 0 with 0 is a "starts with" test. A plot
        // must have no spots at all, and the remaining checks do not apply to it.
        if (name.rfind("Plot", 0) == 0) {
            EXPECT_TRUE(spots.empty());
            continue;
        }
        ASSERT_EQ(spots.size(), 5u);
        std::set<std::string> ids;
        // Collects the ids of the whole model, nested templates included, because the lift
        // locators further down may sit anywhere in it.
        Walk(model,
             [&](const nlohmann::json& object) { ids.insert(object.value("id", std::string())); });
        for (size_t i = 0; i < spots.size(); ++i) {
            const nlohmann::json& spot = *spots[i];
            // The index is the position in the walk, so the name has to agree with the hierarchy:
            // moving Stand_3 above Stand_2 in the file fails here.
            EXPECT_EQ(spot.value("name", std::string()), "Stand_" + std::to_string(i));
            const auto components = spot.value("components", nlohmann::json::array());
            // The line starts at a locator of the stand's own, in front of it (towards -z).
            const auto objective =
                std::find_if(components.begin(), components.end(), [](const nlohmann::json& c) {
                    return c.value("type", std::string()) == "ProgressableObjective";
                });
            // No check against end() is needed, since StandSpots picks only objects that have this
            // component.
            const std::string locator = objective->value("queueLocator", std::string());
            const auto children = spot.value("children", nlohmann::json::array());
            // Only direct children of the stand are searched, and template references among them
            // are not expanded. The queue locator therefore has to be written out in the stand
            // itself.
            const auto queue = std::find_if(
                children.begin(), children.end(),
                [&](const nlohmann::json& c) { return c.value("id", std::string()) == locator; });
            ASSERT_NE(queue, children.end())
                << "Stand_" << i << ": queueLocator '" << locator << "'";
            EXPECT_EQ(queue->value("name", std::string()), "Queue_" + std::to_string(i));
            // A missing position counts as the origin, whose z of 0 then fails the next check. The
            // limit is strict: -0.6 passes, -0.5 does not.
            const auto position = queue->value("position", nlohmann::json::array({0, 0, 0}));
            EXPECT_LT(position.at(2).get<double>(), -0.5) << "Stand_" << i;
            EXPECT_FALSE(queue->contains("rotation")) << "the line runs back along -z";
            if (name.rfind("SectionLifts", 0) != 0) {
                continue;
            }
            // Each lift carries its rider between two points of its own.
            const auto lift =
                std::find_if(components.begin(), components.end(), [](const nlohmann::json& c) {
                    return c.value("type", std::string()) == "BeltLift";
                });
            ASSERT_NE(lift, components.end()) << "Stand_" << i;
            // Both locators are looked up among the ids of the whole model, unlike the queue
            // locator, which must be a child of its stand.
            EXPECT_TRUE(ids.count(lift->value("useLocator", std::string())));
            EXPECT_TRUE(ids.count(lift->value("endLocator", std::string())));
        }
    }
}

// Walks the objects of both levels with templates expanded and counts the section components by
// the record they name.
TEST_F(SectionContentTest, LevelScenesPlaceEverySectionOnce) {
    for (const char* scene : {"Level_1", "Level_2"}) {
        SCOPED_TRACE(scene);
        std::map<std::string, int> placed;
        int controllers = 0;
        const nlohmann::json& level = content.Json(std::string("scenes/") + scene + ".json");
        for (const auto& root : level.at("objects")) {
            Walk(root, [&](const nlohmann::json& object) {
                for (const auto& component : object.value("components", nlohmann::json::array())) {
                    const std::string type = component.value("type", std::string());
                    controllers += type == "SectionsController" ? 1 : 0;
                    // The controller shares the "Section" prefix with the components being
                    // counted, so it is left out by its full name.
                    if (type.rfind("Section", 0) != 0 || type == "SectionsController") {
                        continue;
                    }
                    // The type follows from the record: the entrance and the lifts have components
                    // of their own, and the other sections share SectionUniversal.
                    const std::string data = component.value("data", std::string());
                    const std::string expected = data == "ParkEntrance" ? "SectionParkEntrance"
                                                 : data == "Lifts"      ? "SectionLifts"
                                                                        : "SectionUniversal";
                    EXPECT_EQ(type, expected) << data;
                    ++placed[data];
                }
            });
        }
        EXPECT_EQ(controllers, 1);
        // Must come before the loop below, because operator[] adds a missing name with a count of
        // 0 and would change the size. Together with the loop it also rules out names that are not
        // in the list.
        ASSERT_EQ(placed.size(), kSections.size());
        for (const std::string& name : kSections) {
            EXPECT_EQ(placed[name], 1) << name;
        }
        // The position counts here, not just the presence: objects added to a level have to go
        // before this one.
        EXPECT_EQ(level["objects"].back().value("name", std::string()),
                  "EverythingLoadedEventTrigger");
    }
}

TEST_F(SectionContentTest, TheFirstPurchaseComesEarlyAndPricesGrow) {
    const auto* spawner = library->Find<DemonsSpawnerData>("DemonsSpawner");
    const auto* clients = library->Find<ClientsData>("Clients");
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(clients, nullptr);

    // A new resort owns the entrance and one attraction, so the first client has somewhere to go.
    std::vector<const SectionData*> owned;
    std::vector<const SectionData*> toBuy;
    // Starts at 2 to pass over ParkEntrance and Lifts. The entrance is not an attraction, and
    // Lifts has no profit track, which the comparison below dereferences.
    for (size_t i = 2; i < kSections.size(); ++i) {
        const SectionData& section = Section(kSections[i]);
        (section.isBoughtOnStart ? owned : toBuy).push_back(&section);
    }
    // Both sizes are needed further down: owned[0] and toBuy[0] are read, and two sections to buy
    // give the price comparison at least one pair.
    ASSERT_EQ(owned.size(), 1u);
    ASSERT_GE(toBuy.size(), 2u);

    // Earnings at the start: every arrival pays the entrance and spends its tour at the owned
    // attraction, as far as its one stand keeps up.
    const double arrivals = spawner->baseSinnersPerMinute;
    const auto& entrance = *Section("ParkEntrance").GetUpgradeType<UpgradeProfitData>();
    const auto& first = *owned[0];
    // The lower of demand and capacity counts. With 8 arrivals and 3 objectives each, demand is 24
    // services a minute, but a stand that needs 6 seconds manages 60 / 6 = 10, so 10 would be
    // used.
    const double services =
        std::min(arrivals * clients->clientsObjectiveCount,
                 60.0 / first.GetUpgradeType<UpgradeProcessingData>()->GetProcessingTime(1));
    // Money per minute, so a price divided by it is a time in minutes: at 50 a minute, a price of
    // 100 takes 2.0 and just passes.
    const double perMinute = arrivals * entrance.GetProfitByLevel(1) +
                             services * first.GetUpgradeType<UpgradeProfitData>()->baseProfit;
    // Clients take a while to reach the park, so the real start earns less than this model:
    // the bot runs show the first attraction bought within two minutes at this price.
    EXPECT_LE(toBuy[0]->buyPrice / perMinute, 2.0) << "the first attraction comes early";
    EXPECT_GT(toBuy[0]->buyPrice, 0.0) << "and is still a purchase";

    // Each further attraction costs clearly more than the one before and pays more per service.
    const SectionData* previous = toBuy[0];
    // Compares neighbours in display order, so the growth compounds: the third attraction to buy
    // costs at least 1.5 * 1.5 = 2.25 times the first. Reordering kSections changes which pairs
    // are compared.
    for (size_t i = 1; i < toBuy.size(); ++i) {
        SCOPED_TRACE(toBuy[i]->name);
        EXPECT_GE(toBuy[i]->buyPrice, 1.5 * previous->buyPrice);
        EXPECT_GT(toBuy[i]->GetUpgradeType<UpgradeProfitData>()->baseProfit,
                  previous->GetUpgradeType<UpgradeProfitData>()->baseProfit);
        previous = toBuy[i];
    }
    // Lifts are left out of the chain above, so their price has only this upper bound and the
    // check that it is above 0.
    EXPECT_LT(Section("Lifts").buyPrice, toBuy.back()->buyPrice);
}

}  // namespace
