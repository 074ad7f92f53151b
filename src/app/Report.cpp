/*
 * Keeps named providers and runs them only when the report is built, then writes the result as
 * indented JSON.
 */
#include "app/Report.h"

#include "platform/files/SafeWrite.h"

namespace app {

void Report::Add(const std::string& name, Provider provider) {
    for (auto& [existing, p] : sections_) {
        // Replacing in place keeps the names unique, so Build never overwrites one section with
        // another.
        if (existing == name) {
            p = std::move(provider);
            return;
        }
    }
    sections_.emplace_back(name, std::move(provider));
}

void Report::Set(const std::string& name, nlohmann::json value) {
    // The lambda owns the value and returns a copy, so the report can be built more than once.
    Add(name, [value = std::move(value)] { return value; });
}

bool Report::Has(const std::string& name) const {
    for (const auto& section : sections_)
        if (section.first == name) return true;
    return false;
}

nlohmann::json Report::Build() const {
    nlohmann::json report = nlohmann::json::object();
    for (const auto& [name, provider] : sections_) report[name] = provider();
    return report;
}

bool Report::Write(const std::string& path, std::string& error) const {
    std::string text;
    // Covers the providers as well as the dump: if one throws a standard exception, its text
    // becomes the error and the file is not touched.
    try {
        // Keys hold whatever bytes the game wrote; replace invalid UTF-8 rather than fail.
        text = Build().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return engine::WriteFileSafely(path, text, error);
}

}  // namespace app
