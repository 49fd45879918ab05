// CObject and its run-time class information: a class name, a schema number and the base
// class, enough to ask an object what it is.
#pragma once

#include "platform/window_layer/win_types.h"

class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                  // 0xFFFF for classes that are not serialised
    CObject* (*m_pfnCreateObject)(); // null: the class cannot be created from this information
    const CRuntimeClass* m_pBaseClass;

    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
public:
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;
    static const CRuntimeClass* GetThisClass();

protected:
    CObject() = default;
};

#define RUNTIME_CLASS(className) (className::GetThisClass())

#define DECLARE_DYNAMIC(className)                                                                 \
public:                                                                                            \
    static const CRuntimeClass* GetThisClass();                                                    \
    const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(className, baseClassName)                                                \
    const CRuntimeClass* className::GetThisClass() {                                               \
        static const CRuntimeClass runtimeClass = {#className, sizeof(className), 0xFFFF, nullptr, \
                                                   RUNTIME_CLASS(baseClassName)};                  \
        return &runtimeClass;                                                                      \
    }                                                                                              \
    const CRuntimeClass* className::GetRuntimeClass() const {                                      \
        return GetThisClass();                                                                     \
    }
