/*
 * Checks where Shell::Open sends a URL: to the desktop services, or to a ShellCapture while one is
 * alive. UrlReceiver plays the desktop's part for https, and the fixture registers it before the
 * test and removes it afterwards.
 */
#include "Shell.h"
#include "ShellCapture.h"

#include <QDesktopServices>
#include <QObject>
#include <gtest/gtest.h>

namespace {

// Registered with the desktop services for a scheme, as a browser would be.
class UrlReceiver : public QObject {
    Q_OBJECT

public:
    std::vector<QUrl> Received;

public slots:
    // Called by name from the desktop services, so it has to stay a slot with this spelling.
    void Open(const QUrl& url) { Received.push_back(url); }
};

struct DesktopHandler : ::testing::Test {
    DesktopHandler() { QDesktopServices::setUrlHandler(QStringLiteral("https"), &receiver, "Open"); }
    // Runs before the receiver member is destroyed, so the desktop services are not left pointing
    // at a dead object.
    ~DesktopHandler() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    UrlReceiver receiver;
    const QUrl page{QStringLiteral("https://www.example.com/a%20page?x=1")};
};

TEST_F(DesktopHandler, OpenGoesToTheDesktopUnlessReplaced)
{
    EXPECT_TRUE(Shell::Open(page));
    ASSERT_EQ(receiver.Received.size(), 1u);
    EXPECT_EQ(receiver.Received[0], page);

    {
        // The false becomes the result of Shell::Open while this capture is in place.
        ShellCapture capture(false);
        EXPECT_FALSE(Shell::Open(page));
        EXPECT_EQ(capture.Opened, std::vector<QUrl>{page});
        EXPECT_EQ(receiver.Received.size(), 1u);
    }

    // The replacement is gone with its owner: the desktop has it again.
    EXPECT_TRUE(Shell::Open(page));
    EXPECT_EQ(receiver.Received.size(), 2u);
}

TEST(Shell, ReplacementsNestAndRestoreInOrder)
{
    ShellCapture outer;
    {
        ShellCapture inner;
        Shell::Open(QUrl(QStringLiteral("mailto:someone@example.com")));
        EXPECT_EQ(inner.Opened.size(), 1u);
    }
    Shell::Open(QUrl(QStringLiteral("mailto:someone@example.com")));
    // One, not two: the first URL went to the inner capture alone.
    EXPECT_EQ(outer.Opened.size(), 1u);
}

} // namespace

#include "ShellTests.moc"
