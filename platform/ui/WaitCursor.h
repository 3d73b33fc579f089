#pragma once
// The application's wait cursor around a blocking call, through a replaceable
// service: the program installs the Qt one; without it nothing is shown.
namespace platform {

class IWaitCursorService {
public:
    virtual ~IWaitCursorService() = default;
    virtual void Begin() = 0;
    virtual void End() = 0;
};

// Installs the service used from now on (null: none).
void SetWaitCursorService(IWaitCursorService* service);
void BeginWaitCursor();
void EndWaitCursor();

// The wait cursor for the lifetime of the object, ended on every way out.
class ScopedWaitCursor {
public:
    ScopedWaitCursor() { BeginWaitCursor(); }
    ~ScopedWaitCursor() { EndWaitCursor(); }
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;
};

}  // namespace platform
