#pragma once

#include <QQuickImageProvider>

// The QML lobby's own pictures ("image://PokerLobbyImageProvider/<id>"): the
// user's cartoon or custom avatar, masked by the theme, and the lobby logo.
// Ids: "cartoonavatar_<n>_<...>", "customavatar_<n>_<...>" (the rest only
// makes QML's cache see a new id after a theme switch) and "lobbylogo".
class CQMLImageProvider : public QQuickImageProvider
{
public:
    static constexpr int DefaultSide = 70;
    static const char* const ProviderName;

    CQMLImageProvider();

    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    static QPixmap Avatar(const QString& id, QSize* size, const QSize& requestedSize);
    static void ApplyMask(QPixmap& picture, const QString& maskName, const QSize& target);
};
