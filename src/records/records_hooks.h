#pragma once

namespace platform {
class ComponentRegistry;
class Driver;
}  // namespace platform

namespace Norvane::Kestrune {

// The record keeper, the records screens and the chart, for the templates.
void registerRecordsComponents(platform::ComponentRegistry& registry);
// The driver's `records` query.
void extendDriverForRecords(platform::Driver& driver);

}  // namespace Norvane::Kestrune
