#pragma once

#include "Singleton.h"

// The application's shutdown releases the process-wide singletons in a fixed
// order. From the start of a shutdown until the next application object
// starts, a singleton once released stays released: asking for it again logs
// one line (the first time) and gives null, rather than bringing back an
// object whose neighbours are gone and that nothing would release again.
// Shutdown code asks IsExisting() first.
namespace Singletons {
ORVELLE_EXPORT void BeginShutdown();
ORVELLE_EXPORT void EndShutdown();
ORVELLE_EXPORT bool IsShuttingDown();
// What a release is marked with: the shutdown it belongs to, 0 outside one.
ORVELLE_EXPORT int ReleaseMark();
// Whether a singleton released with `mark` stays released now.
ORVELLE_EXPORT bool StaysReleased(int mark, const char* className);
} // namespace Singletons

// The definition of a singleton's three functions (see Singleton.h) with the
// release kept: GetInstance() returns null only for an object released by the
// running shutdown. Every .cpp that defines a singleton includes this header.
#undef KV_DEFINE_SINGLETON_WITH_DELETER
#define KV_DEFINE_SINGLETON_WITH_DELETER(Class, Deleter)                                                               \
    namespace {                                                                                                        \
    QSharedPointer<Class>& SingletonStorage_##Class()                                                                  \
    {                                                                                                                  \
        static QSharedPointer<Class> s_pInstance;                                                                      \
        return s_pInstance;                                                                                            \
    }                                                                                                                  \
    int& SingletonReleaseMark_##Class()                                                                                \
    {                                                                                                                  \
        static int s_iMark = 0;                                                                                        \
        return s_iMark;                                                                                                \
    }                                                                                                                  \
    }                                                                                                                  \
    Class* Class::GetInstance()                                                                                        \
    {                                                                                                                  \
        QSharedPointer<Class>& rpInstance = SingletonStorage_##Class();                                                \
        if (rpInstance.isNull()) {                                                                                     \
            if (Singletons::StaysReleased(SingletonReleaseMark_##Class(), #Class))                                     \
                return nullptr;                                                                                        \
            rpInstance = QSharedPointer<Class>(new Class(), Deleter);                                                  \
        }                                                                                                              \
        return rpInstance.data();                                                                                      \
    }                                                                                                                  \
    bool Class::IsExisting()                                                                                           \
    {                                                                                                                  \
        return !SingletonStorage_##Class().isNull();                                                                   \
    }                                                                                                                  \
    void Class::DestroyInstance()                                                                                      \
    {                                                                                                                  \
        SingletonReleaseMark_##Class() = Singletons::ReleaseMark();                                                    \
        SingletonStorage_##Class().reset();                                                                            \
    }
