/*
 * Answers whether an object belongs to a class by walking base links from the record its virtual
 * GetRuntimeClass returns.
 */
#include "platform/class_layer/afx_object.h"

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
        // Identity is the record's address, not its name; a class counts as derived from itself.
        if (c == base) return TRUE;
    }
    return FALSE;
}

const CRuntimeClass* CObject::GetThisClass() {
    static const CRuntimeClass runtimeClass = {"CObject", sizeof(CObject), 0xFFFF, nullptr,
                                               nullptr};
    return &runtimeClass;
}

const CRuntimeClass* CObject::GetRuntimeClass() const {
    return GetThisClass();
}

BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const {
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}
