// The analytics objects of a scene, each on a carrier of its own: the
// facade (with its three references), FaceBook, GA_SDK, AppMerticaEvents
// and the publisher's facade.
#pragma once

#include "analytics/analytics.h"
#include "analytics/tolvane_analytics.h"
#include "engine/world/world.h"

namespace Vestrel::Game {

struct AnalyticsObjects {
    Analytics* analytics = nullptr;
    FaceBook* faceBook = nullptr;
    AppMerticaEvents* events = nullptr;
    Tolvane::Analytics::Analytics* publisher = nullptr;
};

// Called from a scene builder, so that the creation hooks see the settings.
// `keepAcrossLoads` is the dontDestroy of both singletons.
inline AnalyticsObjects CreateAnalyticsObjects(Engine::World& world, bool keepAcrossLoads = true) {
    AnalyticsObjects objects;
    objects.faceBook = &world.CreateObject("FaceBook").AddComponent<FaceBook>();
    GA_SDK& gaSdk = world.CreateObject("GA_SDK").AddComponent<GA_SDK>();
    objects.events = &world.CreateObject("AppMerticaEvents").AddComponent<AppMerticaEvents>();
    objects.events->dontDestroy = keepAcrossLoads;
    objects.analytics = &world.CreateObject("Analytics").AddComponent<Analytics>();
    objects.analytics->dontDestroy = keepAcrossLoads;
    objects.analytics->_faceBookSDK = Engine::Ref<FaceBook>(objects.faceBook);
    objects.analytics->_gA_SDK = Engine::Ref<GA_SDK>(&gaSdk);
    objects.analytics->_appMerticaEvents = Engine::Ref<AppMerticaEvents>(objects.events);
    objects.publisher = &world.CreateObject("TolvaneAnalytics").AddComponent<Tolvane::Analytics::Analytics>();
    return objects;
}

}  // namespace Vestrel::Game
