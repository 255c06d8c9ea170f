// SPDX-License-Identifier: GPL-3.0-or-later
// The shop through the real widgets: catalogue, sign-in and buying, with a scripted folder
// chooser, real player files, a real catalogue and real present archives.
#include "shell_fixture.h"

#include "archive/archive_format.h"
#include "archive/archive_writer.h"
#include "records/rating_screen.h"
#include "shop/catalogue.h"
#include "shop/shop_screen.h"
#include "ui/colour_value.h"
#include "ui/qt_text.h"
#include "ui/table_column.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gmock/gmock.h>

namespace kv::test {
namespace {

const QString kPrompt = "Выберете имя игрока и введите пароль, после нажмите кнопку \"Принять\".";
const QString kSignedIn = "Данные об игроке приняты! Можете начать покупки.!";
const QString kUnpackError = "При распаковке товара произошла ошибка!";
const QString kNotFound = "Ошибка! Файл с товаром не найден!";

PresentRecord present(const char* name, const char* description, const char* file, int price) {
    return {*toCp1251(QString::fromUtf8(name)), *toCp1251(QString::fromUtf8(description)), file,
            price};
}

const std::vector<PresentRecord> kCatalogue = {
    present("Открытка", "Открытка от ведущего", "card.vah", 3000),
    present("Обои", "Три обоя студии", "walls.vah", 4000),
    present("Кубок", "Золотой кубок", "trophy.vah", 100000),
};

class ShopScreenTest : public ShellTest {
protected:
    void SetUp() override {
        writeBase("a.vbf");
        writePictureArchive();
        writeSoundArchive({"in.wav", "out.wav", "klick.wav"});
        writePlayer("Анна", 2, 6000, "тайна");
        writePlayer("борис", 1, 100);
        writeCatalogue(kCatalogue);
        writeArchive("Shop/card.vah",
                     {{"card.txt", "С праздником!"}, {"pics\\front.bmp", skinBitmap(20, 10)}});
        writeArchive("Shop/walls.vah", {{"walls.txt", "обои"}});
        writeArchive("Shop/trophy.vah", {{"trophy.txt", "кубок"}});
        QDir().mkpath(target());
    }

    void writeCatalogue(const std::vector<PresentRecord>& presents) {
        writeFile("Shop/presentinfo.vbf", QByteArray::fromStdString(kv::writeCatalogue(presents)));
    }

    // From the menu through the rating to the shop, as the player goes.
    void openShop() {
        startToMenu();
        menu().activate(); // the first activation reads the player files
        QTest::keyClick(&menu(), Qt::Key_R);
        shell->rating().shopButton->click();
        ASSERT_EQ(shell->host().current(), &shop());
        clearSounds();
    }

    // The clicks so far have played to their ends and are forgotten.
    void clearSounds() {
        for (const Channel channel : {Channel::ClickIn, Channel::ClickOut})
            backend.finish(channel);
        backend.played.clear();
    }

    // Types text into the password field key by key, as a keyboard of any layout does.
    void typePassword(const QString& text) {
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(shop().passwordBox, &press);
        }
    }

    void signIn(const QString& name, const QString& password) {
        shop().nameBox->setCurrentIndex(shop().nameBox->findText(name));
        shop().passwordBox->clear();
        typePassword(password);
        shop().acceptButton->click();
    }

    void pressPresent(int row) {
        QTest::mousePress(shop().presentNames[static_cast<std::size_t>(row - 1)], Qt::LeftButton);
    }

    // Buys the highlighted present into `folder`, the chooser's answer.
    void buyInto(const std::optional<QString>& folder) {
        dialogs.folders.push_back(folder);
        shop().buyButton->click();
    }

    ShopScreen& shop() { return shell->shop(); }
    QString target() const { return QDir(assetParent.path()).filePath("Подарки"); }
    QString boughtText() const {
        return "Товар сложен в папку " + QDir::toNativeSeparators(target() + "/");
    }
    QString status() { return shop().statusLine->text(); }
};

// The catalogue fills the rows (hints are the descriptions, rows after the last present are
// hidden) and the name list holds the players in name order, nobody chosen.
TEST_F(ShopScreenTest, ShowsTheCatalogueAndThePlayers) {
    openShop();
    EXPECT_EQ(shop().presentNames[0]->text(), "Открытка");
    EXPECT_EQ(shop().presentNames[0]->toolTip(), "Открытка от ведущего");
    EXPECT_EQ(shop().prices[0]->text(), "3000");
    EXPECT_EQ(shop().presentNames[2]->text(), "Кубок");
    EXPECT_EQ(shop().prices[2]->text(), "100000");
    for (int row = 0; row < ShopScreen::kRows; ++row) {
        EXPECT_EQ(shop().presentNames[row]->isVisibleTo(&shop()), row < 3) << row;
        EXPECT_EQ(textColour(shop().presentNames[row]), colourFromValue(app.settings.TextEnter))
            << row;
    }
    EXPECT_TRUE(shop().prices[3]->text().isEmpty());
    ASSERT_EQ(shop().nameBox->count(), 2);
    EXPECT_EQ(shop().nameBox->itemText(0), "Анна");
    EXPECT_EQ(shop().nameBox->itemText(1), "борис");
    EXPECT_EQ(shop().nameBox->currentIndex(), -1);
    EXPECT_EQ(status(), kPrompt);
    EXPECT_EQ(shop().selectedPresent(), 0);
}

// The whole purchase: sign-in refused and accepted, too little money, the present bought into
// the chosen folder, the balance in the shop, the file and the rating table.
TEST_F(ShopScreenTest, AWholePurchase) {
    openShop();
    QTest::keyClick(shop().passwordBox, Qt::Key_Return); // nobody chosen: Enter signs in
    EXPECT_EQ(status(), "Выберете имя игрока!");
    EXPECT_EQ(backend.played, QStringList{"ClickIn in.wav"});

    signIn("Анна", "тайне");
    EXPECT_EQ(status(), "Пароль не верен!");
    EXPECT_EQ(shop().buyButton->tag(), 0);
    buyInto(target());
    EXPECT_TRUE(dialogs.folderPrompts.isEmpty()) << "the buy button is inert";
    pressPresent(2);
    EXPECT_EQ(shop().selectedPresent(), 0) << "nobody signed in: a press chooses nothing";

    signIn("Анна", "тайна");
    EXPECT_EQ(status(), kSignedIn);
    EXPECT_EQ(shop().balanceLabel->text(), "6000");
    EXPECT_EQ(shop().selectedPresent(), 1);
    EXPECT_EQ(textColour(shop().presentNames[0]), colourFromValue(app.settings.TextActivate));

    pressPresent(3);
    EXPECT_EQ(shop().selectedPresent(), 3);
    EXPECT_EQ(textColour(shop().presentNames[0]), colourFromValue(app.settings.TextEnter));
    EXPECT_EQ(textColour(shop().presentNames[2]), colourFromValue(app.settings.TextActivate));
    buyInto(target());
    EXPECT_EQ(status(), "У вас недостаточно денег!");
    EXPECT_EQ(dialogs.folderPrompts,
              QStringList{"Укажите папку, в которую вы хотите положить подарок:"});
    EXPECT_EQ(dialogs.folderStarts, QStringList{programFolder.path()});
    EXPECT_TRUE(filesBelow(target()).isEmpty());

    pressPresent(1);
    clearSounds();
    dialogs.folders.push_back(target());
    QTest::keyClick(shop().passwordBox, Qt::Key_Return); // signed in: Enter buys
    EXPECT_EQ(status(), boughtText());
    EXPECT_EQ(backend.played, QStringList{"ClickIn in.wav"});
    EXPECT_EQ(filesBelow(target()), QStringList({"card.txt", "pics/front.bmp"}));
    EXPECT_EQ(shop().balanceLabel->text(), "3000");
    EXPECT_EQ(account("Анна").Money, 3000 + PlayerValueBias);
    EXPECT_EQ(shop().selectedPresent(), 1) << "the present stays highlighted";

    buyInto(target()); // again, over the files already there
    EXPECT_EQ(status(), boughtText());
    EXPECT_EQ(shop().balanceLabel->text(), "0") << "a price equal to the money is accepted";
    EXPECT_EQ(account("Анна").Money, PlayerValueBias);

    QTest::keyClick(shop().passwordBox, Qt::Key_Escape);
    RatingScreen& rating = shell->rating();
    ASSERT_EQ(shell->host().current(), &rating);
    // Анна's money and rating are the new ones: she falls behind борис.
    EXPECT_EQ(static_cast<TableColumn*>(rating.nameColumn)->lines(),
              QStringList({"борис", "Анна"}));
    EXPECT_EQ(static_cast<TableColumn*>(rating.moneyColumn)->lines(), QStringList({"100", "0"}));
    EXPECT_EQ(static_cast<TableColumn*>(rating.ratingColumn)->lines().last(), "0.000");
}

// Choosing another name or editing the password signs the player out.
TEST_F(ShopScreenTest, EditingTheSignInSignsOut) {
    openShop();
    signIn("борис", "");
    EXPECT_EQ(status(), kSignedIn) << "an empty password matches an empty field";
    ASSERT_EQ(shop().buyButton->tag(), 1);
    typePassword("x");
    EXPECT_EQ(shop().buyButton->tag(), 0);

    signIn("Анна", "тайна");
    ASSERT_EQ(shop().buyButton->tag(), 1);
    shop().nameBox->setCurrentIndex(1);
    EXPECT_EQ(shop().buyButton->tag(), 0);
    EXPECT_TRUE(shop().passwordBox->text().isEmpty());

    signIn("Анна", "тайна");
    QTest::keyClick(&shop(), Qt::Key_Escape);
    shell->rating().shopButton->click();
    EXPECT_EQ(shop().buyButton->tag(), 0) << "each display starts signed out";
    EXPECT_EQ(shop().nameBox->currentText(), "Анна") << "the chosen name stays chosen";
    EXPECT_EQ(status(), kPrompt);
}

// A cancelled chooser, or a folder that is not there, changes nothing and says nothing.
TEST_F(ShopScreenTest, ACancelledChooserChangesNothing) {
    openShop();
    signIn("Анна", "тайна");
    clearSounds();
    for (const std::optional<QString>& answer :
         {std::optional<QString>(), std::optional<QString>(""),
          std::optional<QString>(target() + "/absent")}) {
        buyInto(answer);
        EXPECT_EQ(status(), kSignedIn);
    }
    EXPECT_EQ(dialogs.folderPrompts.size(), 3);
    EXPECT_TRUE(backend.played.isEmpty());
    EXPECT_EQ(shop().balanceLabel->text(), "6000");
    EXPECT_EQ(account("Анна").Money, 6000 + PlayerValueBias);
    EXPECT_TRUE(filesBelow(target()).isEmpty());
}

// A present is paid for only when every file of it unpacked; what did unpack may stay.
TEST_F(ShopScreenTest, AMissingOrDamagedArchiveChargesNothing) {
    const auto member = [](std::string_view name, std::string_view data,
                           archive::Method method = archive::Method::Deflate) {
        return archive::packMember(
            name, std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()),
            method, 0, archive::kAttrArchive);
    };
    auto badCrc = member("second.txt", "second");
    badCrc[23] ^= 1; // the stored CRC
    auto cut = member("third.txt", std::string(3000, 't'), archive::Method::Stored);
    cut.resize(cut.size() - 1000);
    const auto join = [&](std::initializer_list<std::vector<std::uint8_t>> members) {
        QByteArray bytes;
        for (const auto& m : members)
            bytes.append(reinterpret_cast<const char*>(m.data()), static_cast<qsizetype>(m.size()));
        return bytes;
    };
    const struct {
        const char* what;
        std::optional<QByteArray> archive; // empty: no file at all
        QString status;
    } cases[] = {
        {"no archive", std::nullopt, kNotFound},
        {"a member with a bad CRC",
         join({member("first.txt", "first"), badCrc, member("fourth.txt", "4")}), kUnpackError},
        {"an archive cut short", join({member("first.txt", "first"), cut}), kUnpackError},
        {"not an archive", QByteArray("plain text"), kUnpackError},
    };
    openShop();
    signIn("Анна", "тайна");
    pressPresent(2);
    for (const auto& c : cases) {
        QFile::remove(programPath("Shop/walls.vah"));
        if (c.archive) writeFile("Shop/walls.vah", *c.archive);
        buyInto(target());
        EXPECT_EQ(status(), c.status) << c.what;
        EXPECT_EQ(shop().balanceLabel->text(), "6000") << c.what;
        EXPECT_EQ(account("Анна").Money, 6000 + PlayerValueBias) << c.what;
    }
    EXPECT_THAT(filesBelow(target()), testing::Contains("fourth.txt")) << "what did unpack stays";
}

// A save that fails keeps the purchase in memory, says so on the status line and gives the
// reason on stderr.
TEST_F(ShopScreenTest, AFailedSaveIsNeverSilent) {
    openShop();
    const QString file = programPath("players/Анна.ply");
    const QByteArray before = [&] {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    signIn("Анна", "тайна");
    testing::internal::CaptureStderr();
    buyInto(target());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status(), "Не удалось сохранить данные игрока. Проверьте, что папка игроков доступна "
                        "для записи.");
    EXPECT_THAT(errors, testing::HasSubstr("read-only"));
    EXPECT_EQ(shop().balanceLabel->text(), "3000") << "the change stays in memory";
    EXPECT_EQ(app.players->at(*app.players->find(*toCp1251("Анна"))).Money, 3000 + PlayerValueBias);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(filesBelow(target()), QStringList({"card.txt", "pics/front.bmp"}));
}

// Unsafe presents are not offered; a damaged catalogue shows the presents before the damage
// and says that it is damaged; each display reads the catalogue again.
TEST_F(ShopScreenTest, UnsafeOrDamagedCatalogues) {
    std::vector<PresentRecord> presents = kCatalogue;
    presents.insert(presents.begin() + 1, present("Даром", "", "walls.vah", -5000));
    presents.insert(presents.begin() + 2, present("Чужое", "", "../players/x.ply", 1));
    presents.insert(presents.begin() + 3, present("Вглубь", "", "sub\\walls.vah", 1));
    std::string bytes = kv::writeCatalogue(presents);
    bytes.resize(bytes.size() - 3); // the last file name is cut short
    writeFile("Shop/presentinfo.vbf", QByteArray::fromStdString(bytes));
    openShop();
    EXPECT_EQ(shop().presentNames[0]->text(), "Открытка");
    EXPECT_EQ(shop().presentNames[1]->text(), "Обои");
    EXPECT_FALSE(shop().presentNames[2]->isVisibleTo(&shop()));
    EXPECT_EQ(status(), "Каталог магазина повреждён! Повторная установка приложения может "
                        "исправить эту проблему.");
    signIn("Анна", "тайна");
    EXPECT_EQ(status(), kSignedIn);

    QTest::keyClick(&shop(), Qt::Key_Escape);
    writeCatalogue({});
    shell->rating().shopButton->click();
    EXPECT_EQ(status(), kPrompt);
    for (QLabel* name : shop().presentNames)
        EXPECT_FALSE(name->isVisibleTo(&shop()));
    signIn("Анна", "тайна");
    buyInto(target());
    EXPECT_EQ(status(), kNotFound) << "an empty catalogue has nothing to sell";

    QTest::keyClick(&shop(), Qt::Key_Escape);
    writeCatalogue(kCatalogue);
    shell->rating().shopButton->click();
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(shop().presentNames[row]->isVisibleTo(&shop())) << "shown again: " << row;
}

// The player list follows the table: a player the game created is offered at the next display.
TEST_F(ShopScreenTest, NewPlayersAreOffered) {
    openShop();
    QTest::keyClick(&shop(), Qt::Key_Escape);
    app.players->create(*toCp1251("Вадим"), "");
    shell->rating().shopButton->click();
    ASSERT_EQ(shop().nameBox->count(), 3);
    EXPECT_EQ(shop().nameBox->itemText(2), "Вадим");
}

// Installed, the chooser opens in the user's own bases folder; a base bought into it counts
// with the program's at the next start, and the program's folder is left as it was.
TEST_F(ShopScreenTest, InstalledTheChooserOpensInTheUsersBaseFolder) {
    QTemporaryDir home;
    app.folders = GameFolders::installed(programFolder.path().toStdString(),
                                         {home.path().toStdString(), "", ""});
    const QString userData = home.path() + "/.local/share/kvadrella/data";
    const QString userPlayers = home.path() + "/.local/share/kvadrella/players";
    QDir().mkpath(userPlayers);
    ASSERT_TRUE(QFile::copy(programPath("players/Анна.ply"), userPlayers + "/Анна.ply"));
    QFile base(programPath("data/a.vbf"));
    ASSERT_TRUE(base.open(QIODevice::ReadOnly));
    writeArchive("Shop/card.vah", {{"bought.vbf", base.readAll()}});
    const QStringList programFiles = filesBelow(programFolder.path());

    openShop();
    signIn("Анна", "тайна");
    buyInto(userData);
    EXPECT_EQ(dialogs.folderStarts, QStringList{userData});
    EXPECT_EQ(status(), "Товар сложен в папку " + userData + "/");
    EXPECT_EQ(filesBelow(userData), QStringList{"bought.vbf"});
    EXPECT_EQ(filesBelow(programFolder.path()), programFiles);

    ASSERT_TRUE(start());
    EXPECT_EQ(menu().statusLabel->text(), QStringLiteral("Сейчас в базе 30 вопросов."));
}

} // namespace
} // namespace kv::test
