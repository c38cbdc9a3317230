#pragma once

#include "orvelle_global.h"

#include <QSharedPointer>

class QObject;

// Deleter of the process-wide singletons. Objects may still have queued
// events or sit inside one of their own signals when they are dropped, so
// deletion waits for the event loop.
ORVELLE_EXPORT void InstanceDelete(QObject* pObject);

// Declares GetInstance(), IsExisting() and DestroyInstance() in a class.
// GetInstance() creates the object without a parent on first use and never
// returns null; the object is held by one process-wide shared pointer.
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
    }                                                                                                                  \
    Class* Class::GetInstance()                                                                                        \
    {                                                                                                                  \
        QSharedPointer<Class>& rpInstance = SingletonStorage_##Class();                                                \
        if (rpInstance.isNull())                                                                                       \
            rpInstance = QSharedPointer<Class>(new Class(), Deleter);                                                  \
        return rpInstance.data();                                                                                      \
    }                                                                                                                  \
    bool Class::IsExisting()                                                                                           \
    {                                                                                                                  \
        return !SingletonStorage_##Class().isNull();                                                                   \
    }                                                                                                                  \
    void Class::DestroyInstance()                                                                                      \
    {                                                                                                                  \
        SingletonStorage_##Class().reset();                                                                            \
    }

// The usual form: deferred deletion through InstanceDelete.
#define KV_DEFINE_SINGLETON(Class) KV_DEFINE_SINGLETON_WITH_DELETER(Class, [](Class* p) { InstanceDelete(p); })

// For singletons that must be gone when DestroyInstance() returns (the
// stores close their database connections, the console its window).
#define KV_DEFINE_SINGLETON_DELETE_NOW(Class) KV_DEFINE_SINGLETON_WITH_DELETER(Class, [](Class* p) { delete p; })
