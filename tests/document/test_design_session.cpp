#include "document/design_session.h"
#include "tests/support/page_measure.h"
#include "tests/support/worked_example.h"

#include <QSignalSpy>
#include <QTest>

using namespace trenquil;
using testing::sketchOf;

// The session keeps one model of the design it shows, built once while the design, the rules
// and the weight stay as they are, and built again when any of them changes.
class TestDesignSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsTheModelWhileNothingChanges()
    {
        DesignSession session;
        const SketchRecord record =
            sketchOf(examples::calculatedDesign("30", 8, Option::OpcionNormal));
        const auto model = session.model(record);
        QCOMPARE(session.model(record), model);
        // The same design drawn again is the same design.
        QCOMPARE(session.model(sketchOf(examples::calculatedDesign("30", 8, Option::OpcionNormal))),
                 model);
        QVERIFY(!model->pieces().empty());
    }

    void buildsAgainForAnotherDesignRulesOrWeight()
    {
        DesignSession session;
        QSignalSpy changed(&session, &DesignSession::changed);
        const SketchRecord record =
            sketchOf(examples::calculatedDesign("30", 8, Option::OpcionNormal));
        const auto first = session.model(record);

        const SketchRecord other =
            sketchOf(examples::calculatedDesign("40", 8, Option::OpcionNormal));
        const auto second = session.model(other);
        QVERIFY(second != first);
        QCOMPARE(second->record().text(Field::AreaIntro), std::string("40"));

        Construction rules = Construction::defaultsFor(Option::OpcionNormal);
        rules.ribSpacing = 50;
        session.setConstruction(rules);
        const auto ruled = session.model(other);
        QVERIFY(ruled != second);
        QCOMPARE(ruled->construction().ribSpacing, 50.0);

        session.setWeight(1234);
        const auto weighed = session.model(other);
        QVERIFY(weighed != ruled);
        QCOMPARE(weighed->weight(), std::optional(1234.0));
        QCOMPARE(changed.count(), 2);
    }

    // Construcción… checks a candidate's rules on the design without making them the session's.
    void checksRulesWithoutTakingThem()
    {
        DesignSession session;
        const SketchRecord record =
            sketchOf(examples::calculatedDesign("30", 8, Option::OpcionNormal));
        Construction rules = Construction::defaultsFor(Option::OpcionNormal);
        QCOMPARE(session.rulesProblem(record, rules), std::string());
        rules.ribSpacing = 0;
        QVERIFY(session.rulesProblem(record, rules).find("Separación") != std::string::npos);
        QVERIFY(!session.construction());
        QVERIFY(session.model(record)->build().parts);
    }
};

QTEST_GUILESS_MAIN(TestDesignSession)
#include "test_design_session.moc"
