// Shows a results list with deleted and failed rows in the plain, focused and highlighted
// looks, for a look on a real display (not a test).
#include <QApplication>
#include <QTimer>

#include "tests/results/results_host.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ResultsHost host;
  host.m_rows->AddResultRow("C:\\Users\\ann\\Old\\Plan.txt", " - deleted", 1);
  host.m_rows->AddResultRow("C:\\Locked\\Plan.txt", " - I/O error; not deleted", 0);
  host.m_rows->AddResultRow("D:\\Backup\\Plan.txt", " - deleted", 1);
  host.m_rows->AddResultRow("C:\\Work\\Plan.txt", " - I/O error; not deleted", 0);
  host.m_rows->AddResultRow("C:\\Plan.txt", " - deleted", 1);
  host.FocusList();
  host.m_list.SetItemState(1, LVIS_FOCUSED, LVIS_FOCUSED);    // focused look, failed
  host.m_list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);  // highlighted look, failed
  if (argc > 1) QTimer::singleShot(std::atoi(argv[1]), &app, &QApplication::quit);
  return app.exec();
}
