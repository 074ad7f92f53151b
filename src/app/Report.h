#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace app {

// The JSON report written at exit (--report). Each section is filled by a provider called when
// the report is built, so it shows the state at exit; later systems add their own sections.
class Report {
  public:
    using Provider = std::function<nlohmann::json()>;

    // Adds a section, or replaces the provider of a section of the same name.
    void Add(const std::string& name, Provider provider);
    void Set(const std::string& name, nlohmann::json value);  // a fixed value
    bool Has(const std::string& name) const;

    nlohmann::json Build() const;
    // Writes the report whole or not at all (a temporary file renamed into place).
    bool Write(const std::string& path, std::string& error) const;

  private:
    std::vector<std::pair<std::string, Provider>> sections_;
};

}  // namespace app
