#include <gtest/gtest.h>
#include <QProcess>
#include <fstream>

#include "pack_test_support.h"
#include "resources/pack_cli.h"
#include "resources/pack_stamps.h"

namespace qinglan::resources {
namespace {

using test::GeneratedPack;
namespace fs = std::filesystem;

// A little of every kind of file: still picture, animation, icon, sound, text.
const std::vector<std::string> kSample = {"背景/龙_背景.jpg",   "背景/渡劫_背景.gif", "图标/2002.png",
                                          "音效/强化_损毁.mp3", "描述/1.txt",         "界面/云2.png"};

TEST(PackRuns, SameInputsGiveTheSameBytes) {
  GeneratedPack first(kSample), second(kSample);
  ASSERT_TRUE(first.run().ok());
  ASSERT_TRUE(second.run().ok());
  for (const std::string& file : kSample) {
    const QByteArray bytes = test::readBytes(first.file(file));
    EXPECT_FALSE(bytes.isEmpty()) << file;
    EXPECT_EQ(bytes, test::readBytes(second.file(file))) << file;
  }
}

TEST(PackRuns, SkipsWhatIsUpToDateAndRedrawsWhatChanged) {
  GeneratedPack pack({"图标/"});
  const std::size_t icons = pack.selected().size();
  ASSERT_EQ(pack.run().written.size(), icons);

  GenerateReport again = pack.run();
  EXPECT_TRUE(again.written.empty());
  EXPECT_EQ(again.upToDate.size(), icons);

  // A renamed item: only its icon is drawn again.
  for (PackEntry& entry : pack.manifest)
    if (entry.path == "图标/1001.png") {
      entry.item.name = "大还丹";
      entry.recipe += "changed";
    }
  again = pack.run();
  EXPECT_EQ(again.written, std::vector<std::string>{"图标/1001.png"});

  // A deleted file comes back.
  fs::remove(pack.file("图标/3001.png"));
  again = pack.run();
  EXPECT_EQ(again.written, std::vector<std::string>{"图标/3001.png"});
  EXPECT_TRUE(fs::exists(pack.file("图标/3001.png")));

  // A new generator draws everything again; so does --force.
  EXPECT_EQ(pack.run(false, "another build").written.size(), icons);
  EXPECT_EQ(pack.run(true, "another build").written.size(), icons);
}

TEST(PackRuns, DamagedStampFileOnlyCostsARedraw) {
  GeneratedPack pack({"描述/"});
  ASSERT_TRUE(pack.run().ok());
  {
    std::ofstream damaged(pack.root / kStampFileName, std::ios::trunc);
    damaged << "\tno digest\ngarbage without a tab\n";
  }
  const GenerateReport report = pack.run();
  EXPECT_TRUE(report.ok());
  EXPECT_EQ(report.written.size(), 3u);
  EXPECT_TRUE(pack.run().written.empty());
}

TEST(PackRuns, ForgetsItsOwnFilesNoLongerListedButNotBattleRecords) {
  GeneratedPack pack({});
  // Keep the run small: the texts, the folder and two icons.
  std::erase_if(pack.manifest, [](const PackEntry& e) {
    return e.kind != ArtKind::RealmText && e.kind != ArtKind::EmptyFolder && e.path != "图标/1001.png" &&
           e.path != "图标/1002.png";
  });
  ASSERT_TRUE(pack.run().ok());
  const fs::path record = pack.file("数据/战斗记录/07-05-09.txt");
  std::ofstream(record) << "battle";

  std::erase_if(pack.manifest, [](const PackEntry& e) { return e.path == "图标/1002.png"; });
  const GenerateReport report = pack.run();
  EXPECT_EQ(report.removed, std::vector<std::string>{"图标/1002.png"});
  EXPECT_FALSE(fs::exists(pack.file("图标/1002.png")));
  EXPECT_TRUE(fs::exists(pack.file("图标/1001.png")));
  EXPECT_TRUE(fs::exists(record));
}

TEST(PackRuns, UnwritableFolderIsReportedNotThrown) {
  GeneratedPack pack({"描述/1.txt"});
  std::ofstream(pack.dir.path().toStdString() + "/资源") << "a file where the folder should be";
  const GenerateReport report = pack.run();
  EXPECT_FALSE(report.ok());
}

TEST(GeneratorArguments, ParsesWhatTheBuildPasses) {
  std::string error;
  const auto options = parseArguments({"--out", "/tmp/资源", "--items", "i.json", "--realms", "r.json", "--only",
                                       "图标/", "--only", "描述/", "--force"},
                                      error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->outDir, "/tmp/资源");
  EXPECT_EQ(options->items, "i.json");
  EXPECT_EQ(options->realms, "r.json");
  EXPECT_EQ(options->only, (std::vector<std::string>{"图标/", "描述/"}));
  EXPECT_TRUE(options->force);
}

TEST(GeneratorArguments, RefusesMistakes) {
  const std::vector<std::vector<std::string>> mistakes = {
      {}, {"--out"}, {"--out", "x", "--bogus"}, {"--items", "i.json"}};
  for (const auto& args : mistakes) {
    std::string error;
    EXPECT_FALSE(parseArguments(args, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(GeneratorProgram, MissingCatalogueLeavesTheSharedIconAndSaysWhy) {
  QTemporaryDir dir;
  const QString out = dir.path() + "/资源";
  QProcess generator;
  generator.start(QStringLiteral(QINGLAN_RESOURCE_GENERATOR),
                  {"--out", out, "--items", dir.path() + "/absent.json", "--realms",
                   QString::fromStdString((test::kFixtures / "realms.json").string()), "--only", "图标/", "--only",
                   "描述/"});
  ASSERT_TRUE(generator.waitForFinished(60000));
  const QString said = QString::fromUtf8(generator.readAllStandardOutput());
  EXPECT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
  EXPECT_TRUE(said.contains("absent.json")) << said.toStdString();
  const fs::path icons = fs::path(out.toStdString()) / "图标";
  EXPECT_EQ(std::distance(fs::directory_iterator(icons), fs::directory_iterator()), 2);
  EXPECT_TRUE(fs::exists(icons / "5.png"));
  EXPECT_TRUE(fs::exists(icons / "5@2x.png"));
  EXPECT_TRUE(fs::exists(fs::path(out.toStdString()) / "描述" / "3.txt"));
}

}  // namespace
}  // namespace qinglan::resources
