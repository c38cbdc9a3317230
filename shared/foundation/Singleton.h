#pragma once

#include "orvelle_global.h"

#include <QSharedPointer>

class QObject;

// Deleter of the process-wide singletons. Objects may still have queued
// events or sit inside one of their own signals when they are dropped, so
// deletion waits for the event loop.
ORVELLE_EXPORT void InstanceDelete(QObject* pObject);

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

// The singleton when it exists, else null: for code that may run while the
// shutdown releases singletons (destructors, what they call), which must
// neither bring one back nor assume it is there.
template <class T> T* IfExisting()
{
    return T::IsExisting() ? T::GetInstance() : nullptr;
}
} // namespace Singletons

// Declares GetInstance(), IsExisting() and DestroyInstance() in a class.
// GetInstance() creates the object without a parent on first use; it returns
// null only for an object released by the running shutdown. The object is
// held by one process-wide shared pointer.
#define KV_DECLARE_SINGLETON(Class)                                                                                    \
public:                                                                                                                \
    static Class* GetInstance();                                                                                       \
    static bool IsExisting();                                                                                          \
    static void DestroyInstance();                                                                                     \
                                                                                                                       \
private:

// Defines the three functions in the class's .cpp file, so the storage lives
// once in the library that owns the class (plug-ins must see the same object).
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

// The usual form: deferred deletion through InstanceDelete.
#define KV_DEFINE_SINGLETON(Class) KV_DEFINE_SINGLETON_WITH_DELETER(Class, [](Class* p) { InstanceDelete(p); })

// For singletons that must be gone when DestroyInstance() returns (the
// stores close their database connections, the console its window).
#define KV_DEFINE_SINGLETON_DELETE_NOW(Class) KV_DEFINE_SINGLETON_WITH_DELETER(Class, [](Class* p) { delete p; })
