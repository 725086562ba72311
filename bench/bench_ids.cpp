// Measures the private server's first start (initdb included) and warm start, and ID
// draws per second on one connection and on three at once. Prints its figures.
//
//   bench_ids [DRAWS_PER_CONNECTION]

#include "Data/VantoConnection.h"
#include "Data/VantoIdSchema.h"
#include "Data/VantoSettings.h"
#include "bench/BenchServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <latch>
#include <thread>

namespace {

// Starts the bench server and times its first start and, after a stop, its warm start. It then
// creates a bench database holding the ID schema and a Batch table. Next it times NextBatchID
// draws through one and then three connections, each on its own thread. Seconds turns a timer's
// elapsed nanoseconds into seconds.
double Seconds(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e9; }

double DrawsPerSecond(const QString &server, int connections, int drawsEach)
{
  // Counts every thread plus this one: each thread opens its connection before arriving, so the
  // timer starts only once all connections are open.
  std::latch ready(connections + 1);
  std::vector<std::thread> threads;
  for (int c = 0; c < connections; ++c)
    threads.emplace_back([&] {
      TVantoConnection connection;
      connection.OpenAsAuditor(server, QStringLiteral("bench"));
      ready.arrive_and_wait();
      for (int i = 0; i < drawsEach; ++i)
        connection.NextBatchID();
    });
  ready.arrive_and_wait();
  QElapsedTimer timer;
  timer.start();
  for (std::thread &thread : threads)
    thread.join();
  // Total draws over the time to the last join: 3 connections of 5,000 draws in 2 s give 7,500 per
  // second.
  return connections * drawsEach / Seconds(timer);
}

} // namespace

int main(int argc, char *argv[])
{
  QCoreApplication app(argc, argv);
  VantoSettings::NameProgram();
  const int draws = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;

  BenchServer bench;
  KivLocalServer &server = bench.Server();

  QElapsedTimer timer;
  timer.start();
  bench.Start();
  std::printf("private server, first start (initdb included): %.2f s\n", Seconds(timer));
  server.Stop();
  timer.restart();
  bench.Start();
  std::printf("private server, warm start:                    %.2f s\n", Seconds(timer));

  {
    TVantoConnection admin;
    bench.CreateDatabase(admin, QStringLiteral("bench"));
    // Run in this order: property table, GetNextInt, the Batch table, then the next-ID function
    // made for Batch.
    for (const QString &sql : {VantoIdSchema::PropertyTableSql(), VantoIdSchema::GetNextIntSql(),
                               QStringLiteral("CREATE TABLE Batch (BatchID integer PRIMARY KEY)"),
                               VantoIdSchema::NextIdFunctionSql(QStringLiteral("Batch"))})
      admin.ExecuteCommand(sql);
  }
  std::printf("ID draws, 1 connection:  %.0f per second (%d draws)\n", DrawsPerSecond(server.SocketFolder(), 1, draws), draws);
  std::printf("ID draws, 3 connections: %.0f per second (%d draws each)\n", DrawsPerSecond(server.SocketFolder(), 3, draws), draws);
  return 0;
}
