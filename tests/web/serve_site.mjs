// Serves a browser build with the project's database server on a free port of 127.0.0.1, the way
// ./zellory web does, so the page reaches its leaderboard at its own address.
import { spawn } from "node:child_process";
import path from "node:path";

// Resolves to { db, url } once the server says where it listens; dataDir holds its database file.
export async function serveSite(dbBinary, site, dataDir) {
  const db = spawn(dbBinary, ["--port", "0", "--static", site, "--db", path.join(dataDir, "db.sqlite"), "--quiet"]);
  const url = await new Promise((resolve, reject) => {
    let seen = "";
    db.stdout.on("data", (d) => {
      seen += d;
      const m = /serving (http:\/\/127\.0\.0\.1:\d+)/.exec(seen);
      if (m) resolve(m[1]);
    });
    db.on("exit", (code) => reject(new Error("zellory-db exited with " + code + ": " + seen)));
    setTimeout(() => reject(new Error("zellory-db did not start: " + seen)), 10000);
  });
  return { db, url };
}
