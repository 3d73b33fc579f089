// The platform's user-authentication object, answered from the platform settings.
#include "platform/settings/ZarnCUAuthentication.h"

#include "platform/settings/ZarnInstInf.h"

namespace {

// Answers login queries from the platform settings area, or hands creation to a replacement
// factory. The login state is read once in Initialize and both login queries use that copy, so
// before Initialize nobody counts as logged in; GetValue reads the settings anew on each call.
class CSettingsAuthentication : public IZarnCUAuthentication {
public:
    int Initialize() override {
        m_state = platform::ReadPlatformNumber("", platform::kLoginStateValue, 0);
        return 1;
    }
    int IsLogin() override { return m_state == 1 || m_state == 2 ? 1 : 0; }
    int IsPreviousSessionLogin() override { return m_state == 2 ? 1 : 0; }
    int GetValue(const std::string& name, int32_t* value) override {
        int32_t v = 0;
        if (!platform::TryReadPlatformNumber(kLoginUserKey, name, v)) return 0;
        if (value) *value = v;
        return 1;
    }

private:
    int32_t m_state = 0;
};

ZarnCUAFactory& Factory() {
    static ZarnCUAFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<IZarnCUAuthentication> ZarnCUACreateInstance(int kind) {
    if (Factory()) return Factory()(kind);
    if (kind != 2) return nullptr;
    return std::make_unique<CSettingsAuthentication>();
}

void SetZarnCUAFactory(ZarnCUAFactory factory) { Factory() = std::move(factory); }
