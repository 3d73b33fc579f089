#pragma once
// Minimal object base with run-time class records, so that any object can
// name its most derived class (the error trail reports it).

struct CRuntimeClass {
    const char* m_lpszClassName;
    unsigned m_wSchema;
    const CRuntimeClass* m_pBaseClass;

    bool IsDerivedFrom(const CRuntimeClass* base) const {
        for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
            if (c == base) return true;
        return false;
    }
};

class CObject {
public:
    virtual ~CObject() = default;
    static const CRuntimeClass* GetThisClass() {
        static const CRuntimeClass rc{"CObject", 0xFFFF, nullptr};
        return &rc;
    }
    virtual const CRuntimeClass* GetRuntimeClass() const { return GetThisClass(); }
    bool IsKindOf(const CRuntimeClass* rc) const { return GetRuntimeClass()->IsDerivedFrom(rc); }
    // The framework's default operations; nothing here overrides them.
    virtual void Serialize() {}
    virtual void AssertValid() const {}
    virtual void Dump() const {}

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Place in the class body: declares the class's run-time record, named after
// the class, with `base` as its base class.
#define QV_DECLARE_CLASS(cls, base)                                                   \
public:                                                                               \
    static const CRuntimeClass* GetThisClass() {                                      \
        static const CRuntimeClass rc{#cls, 0xFFFF, base::GetThisClass()};            \
        return &rc;                                                                   \
    }                                                                                 \
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); } \
                                                                                      \
private:
