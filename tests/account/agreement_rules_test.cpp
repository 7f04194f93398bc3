#include "account/agreement_rules.h"

#include <gtest/gtest.h>

#include "support/loopback_http_server.h"

namespace qinglan {
namespace {

TEST(Agreement, DownloadedFromTheMakersHost) {
  test::LoopbackHttpServer maker([](httplib::Server& s) {
    s.Get("/xianyun/xieyi.txt",
          [](const httplib::Request&, httplib::Response& res) { res.set_content("第一条\r\n第二条", "text/plain"); });
  });
  AgreementText agreement = fetchAgreement(maker.base());
  EXPECT_EQ(agreement.text, "第一条\r\n第二条");
  EXPECT_EQ(agreement.characterCount, 7);

  AgreementText failed = fetchAgreement(test::refusingBase());
  EXPECT_EQ(failed.text, "");
  EXPECT_EQ(failed.characterCount, 0);
}

TEST(Agreement, RememberedConsentTicksTheBox) {
  AgreementState fresh = openAgreement("");
  EXPECT_FALSE(fresh.read);
  EXPECT_FALSE(fresh.ticked);
  AgreementState agreed = openAgreement("同意");
  EXPECT_TRUE(agreed.read);
  EXPECT_TRUE(agreed.ticked);
  EXPECT_FALSE(openAgreement("同意 ").ticked);
}

TEST(Agreement, CharactersCountCrLfAndCodePointsAsOne) {
  EXPECT_EQ(agreementCharacterCount("协议\r\nab"), 5);
  EXPECT_EQ(agreementCharacterCount("\r\r\n\n"), 3);
  EXPECT_EQ(agreementCharacterCount(""), 0);
}

TEST(Agreement, TickingBeforeReadingIsUndoneWithAnOffer) {
  AgreementState state = openAgreement("");
  auto offer = tickAgreement(state, true);
  EXPECT_FALSE(state.ticked);
  EXPECT_EQ(offer, (LoginNotice{"提示", "您还没有阅读完使用协议，是否查看？", "查看&&取消"}));

  showAgreement(state);  // "查看"
  EXPECT_TRUE(state.textShown);

  // Reaching the end only shows 同意; it does not count as accepting.
  scrollAgreement(state, 100, 50);
  EXPECT_TRUE(state.agreeShown);
  EXPECT_TRUE(tickAgreement(state, true));
  EXPECT_FALSE(state.ticked);

  acceptAgreement(state);
  EXPECT_TRUE(state.read);
  EXPECT_TRUE(state.ticked);
  EXPECT_FALSE(state.textShown);
  EXPECT_FALSE(state.agreeShown);
  EXPECT_EQ(tickAgreement(state, false), std::nullopt);
  EXPECT_FALSE(state.ticked);
  EXPECT_EQ(tickAgreement(state, true), std::nullopt);
  EXPECT_TRUE(state.ticked);
}

TEST(Agreement, AgreementButtonShowsAndHides) {
  AgreementState state = openAgreement("");
  toggleAgreement(state);
  EXPECT_TRUE(state.textShown);
  EXPECT_FALSE(state.agreeShown) << "not ticked yet";
  toggleAgreement(state);
  EXPECT_FALSE(state.textShown);

  AgreementState agreed = openAgreement("同意");
  toggleAgreement(agreed);
  EXPECT_TRUE(agreed.textShown);
  EXPECT_TRUE(agreed.agreeShown);
  toggleAgreement(agreed);
  EXPECT_FALSE(agreed.textShown);
  EXPECT_FALSE(agreed.agreeShown);
}

TEST(Agreement, ScrollAndWheel) {
  struct Step {
    const char* what;
    int wheelDelta;  // 0: the bar is set to `position` instead
    int position;
    int expectedPosition;
    int characterIndex;  // of 1000 characters
    bool agreeShown;
  };
  const Step steps[] = {
      {"bar to the middle", 0, 50, 50, 500, false}, {"wheel towards the player", -120, 0, 52, 520, false},
      {"wheel away", 120, 0, 50, 500, false},       {"bar to 96", 0, 96, 96, 960, false},
      {"wheel past 96", -120, 0, 98, 980, true},    {"wheel stops at 100", -120, 0, 100, 1000, true},
      {"and again", -120, 0, 100, 1000, true},      {"back up keeps 同意", 0, 1, 1, 10, true},
      {"wheel stops at 0", 120, 0, 0, 0, true},
  };
  AgreementState state = openAgreement("");
  showAgreement(state);
  for (const auto& s : steps) {
    int index =
        s.wheelDelta != 0 ? wheelAgreement(state, s.wheelDelta, 1000) : scrollAgreement(state, s.position, 1000);
    EXPECT_EQ(state.position, s.expectedPosition) << s.what;
    EXPECT_EQ(index, s.characterIndex) << s.what;
    EXPECT_EQ(state.agreeShown, s.agreeShown) << s.what;
  }
  EXPECT_EQ(scrollAgreement(state, 99, 0), 0) << "a failed download has no characters";
}

TEST(Agreement, TheTextsEndInViewShows同意) {
  AgreementState state = openAgreement("");
  agreementEndInView(state);
  EXPECT_FALSE(state.agreeShown) << "not while the text is hidden";
  showAgreement(state);
  scrollAgreement(state, 88, 1000);
  EXPECT_FALSE(state.agreeShown);
  agreementEndInView(state);
  EXPECT_TRUE(state.agreeShown);
  EXPECT_FALSE(state.ticked) << "seeing the end is not accepting";
}

}  // namespace
}  // namespace qinglan
