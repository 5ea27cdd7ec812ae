#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/resources/data_fields.h"

namespace platform {

// One component's fields in a template: the typed readers of any data file, with the
// template file and the node path in every report.
class TemplateFields : public DataFields {
  public:
    TemplateFields(const nlohmann::json& object, std::string file, std::string where)
        : DataFields(object, "template", std::move(file), std::move(where)) {}
};

}  // namespace platform
