#pragma once

#include "CCustomScene.h"
#include "CCustomView.h"
#include "CSettings.h"
#include "CThemeReloader.h"
#include "SignalHelpers.h"
#include "ThemeTestKind.h"
#include "TranslationFixture.h"

#include <QMap>
#include <QTest>

#include <memory>

// Layout documents and solid pictures of the tests' tiny themes.
namespace SceneFiles {

inline QByteArray Layout(const QByteArray& rootAttributes, const QByteArray& elements,
                         const QByteArray& extra = QByteArray())
{
    return "<?xml version='1.0'?>\n<viewdata version='1.0' " + rootAttributes + "><elements>" + elements +
           "</elements>" + extra + "</viewdata>\n";
}

// A rectangle of one colour filling the whole drawing.
inline QByteArray Svg(const QByteArray& colour, int width, int height)
{
    const QByteArray w = QByteArray::number(width);
    const QByteArray h = QByteArray::number(height);
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + w + "' height='" + h + "' viewBox='0 0 " + w + " " +
           h + "'><rect x='0' y='0' width='" + w + "' height='" + h + "' fill='" + colour + "'/></svg>\n";
}

// A component of the theme whose one layout is `file`, for every size.
inline QByteArray Component(const QByteArray& name, const QByteArray& file)
{
    return "<component name='" + name + "'><any><customview src='" + file + "'/></any></component>";
}

} // namespace SceneFiles

// A test installation with a real settings store and one theme (id 1) of
// the tests' own kind, made of the given files.
class CSceneFixture
{
public:
    static QString KindName() { return QStringLiteral("scenekind"); }

    bool Start(const QByteArray& components, const QMap<QString, QByteArray>& files,
               const QList<CTranslationFixture::SText>& texts = {})
    {
        if (!m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, texts))
            return false;
        if (!ThemeFiles::Make(KindName(), 1, ThemeFiles::Info(), ThemeFiles::Config(components)))
            return false;
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            if (!WriteFile(it.key(), it.value()))
                return false;
        }
        if (!m_Fixture.Start(2))
            return false;
        CSettings::GetInstance()->SetThemeDealer(1, nullptr, false);
        m_pKind.reset(new CThemeTestKind(KindName(), {QStringLiteral("1")}));
        SpinEventLoop();
        m_bStarted = true;
        return true;
    }

    bool IsStarted() const { return m_bStarted; }

    bool WriteFile(const QString& name, const QByteArray& bytes) const
    {
        return ThemeFiles::Write(Dir() + QLatin1Char('/') + name, bytes);
    }

    QString Dir() const { return Pathes::Theme(Pathes::ThemeRoot(KindName()), 1); }
    CThemeContainer* Kind() const { return m_pKind.get(); }

    void Finish()
    {
        m_bStarted = false;
        CThemeReloader::DestroyInstance();
        m_pKind.reset();
        m_Fixture.Finish();
    }

    // A shown view of `name`, laid out exactly for `size` (the resize pass
    // run at once rather than after its delay).
    std::unique_ptr<CCustomView> View(QSize size, const QString& name = QStringLiteral("sceneview")) const
    {
        std::unique_ptr<CCustomView> pView(new CCustomView(m_pKind.get(), name));
        pView->resize(size);
        pView->show();
        if (!QTest::qWaitForWindowExposed(pView.get(), 5000))
            return nullptr;
        pView->slot_ViewGotResizedTimer();
        return pView;
    }

private:
    CTranslationFixture m_Fixture;
    std::unique_ptr<CThemeTestKind> m_pKind;
    bool m_bStarted = false;
};

// Lays the view out again at once, as the end of a resize does.
inline void LayOut(CCustomView* view)
{
    view->slot_ViewGotResizedTimer();
}
