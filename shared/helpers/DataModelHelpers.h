#pragma once

#include <QString>

// What the plain data models share: setters that announce only a change,
// and the aligned lines of their debug dumps.
namespace DataModel {

// Sets member to value and emits object's signal with it; nothing when the
// value is unchanged.
template <typename C, typename T, typename S> void Assign(C* object, T& member, const T& value, void (C::*signal)(S))
{
    if (member == value)
        return;
    member = value;
    emit(object->*signal)(value);
}

// A dump line's label: the member's name padded to width, then a colon.
inline QString DebugLabel(const char* name, int width)
{
    return QString::fromLatin1(name).leftJustified(width, QLatin1Char(' ')) + QLatin1Char(':');
}

inline QString DebugFlag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace DataModel

// Defines Class::SetName(Type value): stores it in member and emits
// signal_NameChanged, only when it changed.
#define KV_DATA_MODEL_SETTER(Class, Name, Type, member)                                                                \
    void Class::Set##Name(Type value)                                                                                  \
    {                                                                                                                  \
        DataModel::Assign(this, member, value, &Class::signal_##Name##Changed);                                        \
    }

// Defines the dump of a model pointer: the model's own, or that it is null.
#define KV_DATA_MODEL_DEBUG_POINTER(Class)                                                                             \
    QDebug operator<<(QDebug debug, const Class* model)                                                                \
    {                                                                                                                  \
        if (!model)                                                                                                    \
            return debug << #Class "(nullptr)";                                                                        \
        return debug << *model;                                                                                        \
    }
