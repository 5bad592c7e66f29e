/*
 * Records install-attribution calls in a local log, one JSON line per call. The registered Java
 * methods share one Attribution object, kept alive by the lambdas that capture it; consent, init
 * and event calls go through its Append. The install id comes from InstallId, which looks in
 * memory, then in the stored file, and makes a new id last. One mutex guards both the log and the
 * id, and a failed write leaves as a Java exception.
 */
#include "plugin/desktop/AppsflyerStandIn.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/platform/android/JavaException.h"
#include "engine/prefs/DurableFile.h"

namespace vxkit {
namespace {

using engine::android::DesktopClass;
using engine::android::JavaKind;
using engine::android::JavaValue;

// Both public methods take the same non-recursive mutex, so neither may be called from inside the
// other.
class Attribution {
public:
    explicit Attribution(std::filesystem::path dataFolder) : folder(std::move(dataFolder)) {}

    void Append(const nlohmann::ordered_json& line) {
        std::lock_guard lock(mutex);
        const auto file = folder / "events.jsonl";
        std::error_code error;
        // The folder is made again on each append, so one removed between calls comes back; a
        // folder that already exists is no error.
        std::filesystem::create_directories(folder, error);
        if (error) WriteFailed(file, error.message());
        // One write per line in append mode: a line is either whole in the file or missing.
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << line.dump() + "\n";
        // Flushing before the check brings a full disk to light here; otherwise the failure would
        // surface in the stream's destructor, where nothing reports it.
        out.flush();
        if (!out) WriteFailed(file, "the write did not complete");
    }

    std::string InstallId() {
        std::lock_guard lock(mutex);
        if (!installId.empty()) return installId;
        std::ifstream in(folder / "install_id", std::ios::binary);
        // A missing file leaves installId empty just as an empty file does, so both lead to a new
        // id.
        std::getline(in, installId);
        if (installId.empty()) {
            std::random_device device;
            std::ostringstream text;
            // The numbers are not padded: four 32-bit values give at most 32 hex digits, and
            // 0x0000abcd adds just "abcd".
            for (int i = 0; i < 4; ++i) text << std::hex << device();
            std::string made = text.str();
            try {
                std::filesystem::create_directories(folder);
                engine::DurableFile::Write(folder / "install_id", made);
            } catch (const std::exception& e) {
                WriteFailed(folder / "install_id", e.what());
            }
            installId = std::move(made);  // kept only once it is stored, so every run answers the same id
        }
        return installId;
    }

private:
    // What the device's SDK raises when its storage cannot be written; the bridge hands it to the service.
    [[noreturn]] static void WriteFailed(const std::filesystem::path& file, const std::string& why) {
        throw engine::android::JavaException("java.io.IOException",
                                             "Could not write " + file.string() + ": " + why);
    }

    std::mutex mutex;
    std::filesystem::path folder;
    std::string installId;
};

}  // namespace

std::string MaskDeveloperKey(const std::string& key) {
    if (key.empty()) return "";
    // The limit is four because substr would show a four-character key whole; "abcdefgh" becomes
    // "****efgh".
    if (key.size() <= 4) return "****";
    return "****" + key.substr(key.size() - 4);
}

void RegisterAppsflyerStandIn(engine::android::DesktopRuntime& runtime, std::filesystem::path folder) {
    auto state = std::make_shared<Attribution>(std::move(folder));
    DesktopClass cls(AppsflyerClassName);
    cls.Static("VxAppsflyerSetUserConsent", {JavaKind::Boolean}, JavaKind::Void, [state](const auto& args) {
        state->Append(nlohmann::ordered_json{{"call", "consent"}, {"consent", args[0].AsBool()}});
        return JavaValue();
    });
    cls.Static("VxAppsflyerInit", {JavaKind::String, JavaKind::Boolean}, JavaKind::Void,
               [state](const auto& args) {
                   // InstallId runs while the argument is being built, so it has released the
                   // mutex before Append takes it. If it throws, no init line is written.
                   state->Append(
                       nlohmann::ordered_json{{"call", "init"},
                                              {"devKey", MaskDeveloperKey(args[0].AsString().value_or(""))},
                                              {"debug", args[1].AsBool()},
                                              {"installId", state->InstallId()}});
                   return JavaValue();
               });
    cls.Static(
        "VxAppsflyerLogRichEvent",
        {JavaKind::String, JavaKind::Int, JavaKind::StringArray, JavaKind::StringArray}, JavaKind::Void,
        [state](const auto& args) {
            auto names = args[2].AsStringArray();
            auto values = args[3].AsStringArray();
            std::int32_t count = args[1].AsInt();
            // A count of 2 with one name throws before anything is logged. The count is tested
            // first, so zero or a negative number passes even with null arrays, and is never cast
            // to a huge unsigned size.
            if (count > 0 && (!names || !values || names->size() < std::size_t(count) ||
                              values->size() < std::size_t(count))) {
                // What the device's SDK does with an array shorter than the count.
                throw engine::android::JavaException("java.lang.ArrayIndexOutOfBoundsException",
                                                     "parameter count " + std::to_string(count));
            }
            nlohmann::ordered_json parameters = nlohmann::ordered_json::array();
            for (std::int32_t i = 0; i < count; ++i)
                parameters.push_back({(*names)[std::size_t(i)], (*values)[std::size_t(i)]});
            state->Append(nlohmann::ordered_json{
                {"call", "event"}, {"event", args[0].AsString().value_or("")}, {"parameters", parameters}});
            return JavaValue();
        });
    // Answers with the same id that init logs; this call adds no line of its own.
    cls.Static("VxAppsflyerGetUserID", {}, JavaKind::String,
               [state](const auto&) { return JavaValue(state->InstallId()); });
    runtime.Register(std::move(cls));
}

}  // namespace vxkit
