/*
 * Turns a completed service into money. Pay gets the sum from GetAmount, which works it out from
 * the section behind the client's current target, and then shows the payment and credits the
 * wallet. Because the target is read at that moment and not stored beforehand, no wait may be put
 * in front of GetAmount.
 */
#include "agents/routing/ClientAgentPayAction.h"

#include "agents/ClientAgent.h"
#include "agents/ClientAgentParticles.h"
#include "agents/ProgressableObjective.h"
#include "agents/ResortStats.h"
#include "economy/GameController.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "sections/IProfitableSection.h"
#include "sections/SectionBase.h"
#include "sections/SectionsController.h"

namespace Modules::Tessel::Actions {

using Brimvale::Controllers::Gameplay::GameController;
using Brimvale::Controllers::Gameplay::SectionsController;

namespace {

constexpr float kFontNormalizedSize = 1.0f;

// Runs its whole work in the first step, so the pay action started from the completed-service
// handler pays before the handler clears the target.
platform::Routine Pay(platform::Ref<ClientAgentPayAction> action,
                      platform::Ref<ClientAgent> client) {
    ClientAgent* agent = client.Get();
    const double amount = agent != nullptr ? ClientAgentPayAction::GetAmount(*agent) : 0.0;
    // A positive amount also proves that the client exists, since a missing one gives 0.0; the
    // code below relies on this when it uses agent unchecked.
    if (amount > 0.0) {
        agent->PlayParticles(Brimvale::Components::ClientAgentParticles::ParticleType::Pay, 0.0f);
        const platform::Transform* locator = action ? action->WorldTextLocator() : nullptr;
        const glm::vec3 at =
            locator != nullptr ? locator->position() : agent->transform().position();
        if (GameController* wallet = GameController::Instance()) {
            wallet->AddMoneyWithCreateWorldCanvasText(at, amount, kFontNormalizedSize);
            // Reached only once the wallet has been credited, so a payment that failed for want of
            // a wallet is not counted.
            if (Brimvale::ResortStats* stats = Brimvale::ResortStats::Current()) {
                stats->OnMoneyPaid(amount);
            }
        } else {
            platform::log::Warning("Client '{}' could not pay {}: there is no wallet",
                                   agent->gameObject().name(), amount);
        }
    }
    co_await platform::NextFrame();
}

}  // namespace

void ClientAgentPayAction::Configure(platform::FieldReader& fields) {
    fields.Reference("worldTextLocator", worldTextLocator_);
}

platform::Routine ClientAgentPayAction::GetActionEnumerator(ClientAgent& agent) {
    return Pay(this, &agent);
}

// Each call draws a new multiplier for a VIP, so call it once per payment and keep the result. A
// profit of 100 becomes something from 150 to 250.
double ClientAgentPayAction::GetAmount(const ClientAgent& agent) {
    const ProgressableObjective* target = agent.ProgressableTarget();
    // The cast of a null pointer is null, so a missing target, a missing parent section and a
    // section without profit all end in the same 0.0.
    const auto* section = dynamic_cast<const Brimvale::Components::IProfitableSection*>(
        target != nullptr ? target->ParentSection() : nullptr);
    if (section == nullptr) {
        return 0.0;
    }
    double amount = SectionsController::GetProfit(section);
    if (agent.IsVipClient()) {
        amount *= platform::Random::Shared().Range(vipMinMultiplier, vipMaxMultiplier);
    }
    return amount;
}

}  // namespace Modules::Tessel::Actions
