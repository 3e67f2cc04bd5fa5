#include "kavri_app/json/json.h"

#include <gtest/gtest.h>

using namespace kavri;

TEST(Json, IntegersAndRealsStayApartBothWays) {
    const auto v = json::parse(R"({"i":3,"r":3.0,"s":"3","n":null,"b":true,"l":[1,2.5,"x"],"big":1e30})");
    ASSERT_TRUE(v);
    const QVariantMap m = v->toMap();
    EXPECT_EQ(m["i"].metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(m["r"].metaType().id(), QMetaType::Double);
    EXPECT_TRUE(json::isNull(m["n"]));
    EXPECT_FALSE(m.contains("absent"));
    EXPECT_EQ(json::write(*v),
              QByteArray(R"({"b":true,"big":1e+30,"i":3,"l":[1,2.5,"x"],"n":null,"r":3.0,"s":"3"})"));
}

TEST(Json, TextIsEscapedAndNonJsonIsRefused) {
    EXPECT_EQ(json::write(QStringLiteral("引号\"\\\n\x01")), QByteArray("\"引号\\\"\\\\\\n\\u0001\""));
    QString error;
    EXPECT_FALSE(json::parse("{\"a\":", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(json::realText(0.1), QByteArray("0.1"));
    EXPECT_EQ(json::write(std::nan("")), QByteArray("null"));
}
