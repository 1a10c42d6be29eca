// Writes the serializer fixtures the codec tests read: small files that each
// show one shape the save uses, and one large file for the benchmark. Also
// times the serializer on a file ("bench FILE ROUNDS") so the codec's speed
// can be compared with it in the same run.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

public enum Kind { None = 0, Fire = 1, Water = 2, Deep = -7, Wide = 100000 }
public enum Slot { One, Two, Three, Four }

[Serializable]
public struct Cell {
  public int x;
  public float y;
  public string label;
}

[Serializable]
public class Row {
  public int id;
  public string name;
  public int[] cost;
  public Kind kind;
}

[Serializable]
public class Base {
  public Kind baseKind;
  public int state;
  [NonSerialized] public int cache;
}

[Serializable]
public class Unit : Base {
  public int id;
  public Row info;
  public Cell cell;
  public string title;
  public int[,] reward;
  public Kind[] kinds;
  public bool alive;
  public long big;
  public List<Unit> friends;
}

[Serializable]
public class Primitives {
  public bool t = true, f = false;
  public byte u8 = 250;
  public sbyte s8 = -100;
  public short s16 = -30000;
  public ushort u16 = 65000;
  public int s32 = -2000000000;
  public uint u32 = 4000000000;
  public long s64 = -9000000000000000000;
  public ulong u64 = 18000000000000000000;
  public float f32 = -1.5f;
  public double f64 = 3.25e100;
  public char ch = '中';
  public char ach = 'A';
  public decimal money = -12345.678m;
  public DateTime when = new DateTime(2024, 2, 29, 13, 45, 10, DateTimeKind.Utc);
  public TimeSpan span = TimeSpan.FromSeconds(-90.5);
  public string chinese = "主播经纪公司 · 直播间";
  public string empty = "";
  public string none = null;
  public object boxedInt = 42;
  public object boxedLong = -5L;
  public object boxedString = "盒子";
  public object boxedNull = null;
}

[Serializable]
public class Arrays {
  public int[] ints = { 1, -2, 3, int.MinValue, int.MaxValue };
  public int[] emptyInts = new int[0];
  public bool[] bools = { true, false, true };
  public string[] strings;
  public int[,] grid = { { 1, 2, 3 }, { -4, -5, -6 } };
  public float[,] fgrid = { { 0.5f, -0.25f }, { 1e9f, 0f }, { 3f, 4f } };
  public int[,] emptyGrid = new int[0, 3];
  public int[][] jagged = { new int[] { 1 }, null, new int[] { 2, 3 } };
  public object[] objects;
  public Cell[] cells = { new Cell { x = 1, y = 2f, label = "a" }, new Cell { x = -1, y = 0f, label = null } };
  public Kind[] kinds = { Kind.Fire, Kind.Deep, Kind.Wide };
  public Row[] rows;
  public long[] longs = { long.MinValue, 0, long.MaxValue };
  public double[] doubles = { -0.0, 1.0 / 3.0 };
  public byte[] bytes = { 0, 255, 7 };
}

[Serializable]
public class Lists {
  public List<Row> rows = new List<Row>();
  public List<Cell> cells = new List<Cell>();
  public List<Kind> kinds = new List<Kind>();
  public List<string> strings = new List<string>();
  public List<int[]> intArrays = new List<int[]>();
  public List<Unit> empty = new List<Unit>();
  public List<int> ints = new List<int>();
}

[Serializable]
public class Dicts {
  public Dictionary<int, Row> never = new Dictionary<int, Row>();
  public Dictionary<int, Row> filled = new Dictionary<int, Row>();
  public Dictionary<int, Row> cleared = new Dictionary<int, Row>();
  public Dictionary<Kind, float> byKind = new Dictionary<Kind, float>();
  public Dictionary<Kind, float> byKindNever = new Dictionary<Kind, float>();
  public Dictionary<Kind, float> byKindCleared = new Dictionary<Kind, float>();
  public Dictionary<Kind, float[,]> grids = new Dictionary<Kind, float[,]>();
  public Dictionary<Slot, Unit> slots = new Dictionary<Slot, Unit>();
  public Dictionary<int, List<Row>> chapters = new Dictionary<int, List<Row>>();
}

// A table row held by value, the way the save holds its info rows: a struct
// that itself holds strings, collections and arrays.
[Serializable]
public struct Info {
  public int id;
  public string name;
  public Dictionary<Kind, float> attrs;
  public List<Kind> list;
  public int[] cost;
  public int[,] reward;
}

// A tangle of everything at once, filled from a seeded random source, to try
// the serializer's id numbering and ordering on shapes nobody wrote by hand.
[Serializable]
public class Node {
  public int id;
  public Node next;
  public Node other;
  public string label;
  public Cell cell;
  public object any;
  public Row row;
  public Cell[] cells;
  public Dictionary<int, Node> kids;
  public Dictionary<Kind, string> names;
  public List<string> words;
  public Kind kind;
  public object[] bag;
  public Info info;
}

public interface IRecord { void Touch(); }

[Serializable]
public class RecordA : IRecord {
  public Dictionary<int, Unit> units = new Dictionary<int, Unit>();
  public List<Unit> working = new List<Unit>();
  public int count;
  public void Touch() {}
}

[Serializable]
public class RecordB : IRecord {
  public Dictionary<Slot, Unit> slots = new Dictionary<Slot, Unit>();
  public Unit boss;
  public Cell[] cells;
  public bool flag;
  public void Touch() {}
}

[Serializable]
public class Root {
  public List<IRecord> saves = new List<IRecord>();
}

public static class FixtureGen {
  static void Write(string dir, string name, object graph) {
    var f = new BinaryFormatter();
    using (var s = File.Create(Path.Combine(dir, name))) f.Serialize(s, graph);
  }

  static Row MakeRow(int id, string name) {
    return new Row { id = id, name = name, cost = new int[] { id, -id, id * 1000 }, kind = (Kind)(id % 3) };
  }

  static Unit MakeUnit(int id, Row info) {
    var u = new Unit();
    u.id = id;
    u.info = info;
    u.cell = new Cell { x = id, y = id * 0.5f, label = "格" + id };
    u.title = "主播" + id;
    u.reward = new int[,] { { 1, id }, { 2, -id } };
    u.kinds = new Kind[] { Kind.Fire, (Kind)(id % 5) };
    u.alive = (id & 1) == 0;
    u.big = (long)id * 10000000000L;
    u.baseKind = Kind.Water;
    u.state = -id;
    u.cache = 99;
    return u;
  }

  static Root MakeSave(int units, int rowsPerUnit) {
    var root = new Root();
    var a = new RecordA();
    var b = new RecordB();
    var shared = MakeRow(7, "共享的行");
    for (int i = 1; i <= units; i++) {
      var u = MakeUnit(i, (i % 10 == 0) ? shared : MakeRow(i, "行" + i));
      u.friends = new List<Unit>();
      a.units[i] = u;
      if (i > 1) u.friends.Add(a.units[i - 1]);
      for (int r = 0; r < rowsPerUnit; r++) u.kinds = new Kind[] { Kind.Fire, Kind.Deep, (Kind)r };
    }
    a.count = units;
    b.slots[Slot.One] = a.units[1];
    b.slots[Slot.Two] = null;
    b.slots[Slot.Three] = units >= 3 ? a.units[3] : null;
    b.boss = a.units[1];
    b.cells = new Cell[] { new Cell { x = 3, y = 1.25f, label = "首" } };
    b.flag = true;
    root.saves.Add(a);
    root.saves.Add(b);
    return root;
  }

  static Node[] MakeTangle(int seed, int count) {
    var rnd = new Random(seed);
    var strings = new string[40];
    for (int i = 0; i < strings.Length; i++) strings[i] = (i % 3 == 0) ? "词" + i : "w" + i;
    var rows = new Row[20];
    for (int i = 0; i < rows.Length; i++) rows[i] = MakeRow(i, strings[rnd.Next(strings.Length)]);
    var nodes = new Node[count];
    for (int i = 0; i < count; i++) nodes[i] = new Node { id = i - count / 2 };
    Func<string> someString = () => rnd.Next(4) == 0 ? null : strings[rnd.Next(strings.Length)];
    Func<Node> someNode = () => rnd.Next(3) == 0 ? null : nodes[rnd.Next(count)];
    foreach (var n in nodes) {
      n.next = someNode();
      n.other = someNode();
      n.label = someString();
      n.cell = new Cell { x = rnd.Next(-5, 5), y = (float)rnd.NextDouble(), label = someString() };
      switch (rnd.Next(8)) {
        case 0: n.any = rnd.Next(); break;
        case 1: n.any = someString(); break;
        case 2: n.any = someNode(); break;
        case 3: n.any = (Kind)rnd.Next(3); break;
        case 4: n.any = new Cell { x = 1, label = someString() }; break;
        case 5: n.any = new int[] { rnd.Next(), -1 }; break;
        case 6: n.any = (long)rnd.Next() * -1000L; break;
        default: n.any = null; break;
      }
      n.row = rnd.Next(2) == 0 ? rows[rnd.Next(rows.Length)] : null;
      if (rnd.Next(3) == 0) {
        n.cells = new Cell[rnd.Next(4)];
        for (int k = 0; k < n.cells.Length; k++) n.cells[k] = new Cell { x = k, label = someString() };
      }
      if (rnd.Next(3) == 0) {
        n.kids = new Dictionary<int, Node>();
        int kids = rnd.Next(4);
        for (int k = 0; k < kids; k++) n.kids[rnd.Next(100)] = someNode();
        if (rnd.Next(4) == 0) n.kids.Clear();
      }
      if (rnd.Next(3) == 0) {
        n.names = new Dictionary<Kind, string>();
        if (rnd.Next(2) == 0) n.names[Kind.Fire] = someString();
      }
      if (rnd.Next(3) == 0) {
        n.words = new List<string>();
        int words = rnd.Next(5);
        for (int k = 0; k < words; k++) n.words.Add(someString());
      }
      n.kind = (Kind)rnd.Next(-1, 3);
      if (rnd.Next(2) == 0) {
        n.info = new Info { id = rnd.Next(), name = someString(), cost = rnd.Next(2) == 0 ? null : new int[] { 1, 2 } };
        if (rnd.Next(2) == 0) { n.info.attrs = new Dictionary<Kind, float>(); n.info.attrs[Kind.Water] = 0.5f; }
        if (rnd.Next(2) == 0) n.info.list = new List<Kind> { Kind.Deep };
        if (rnd.Next(2) == 0) n.info.reward = new int[,] { { 1, 2 }, { 3, rnd.Next() } };
      }
      if (rnd.Next(4) == 0) {
        n.bag = new object[rnd.Next(1, 300)];
        for (int k = 0; k < n.bag.Length; k++)
          if (rnd.Next(5) == 0) n.bag[k] = rnd.Next(2) == 0 ? (object)someNode() : (object)someString();
      }
    }
    return nodes;
  }

  static void Generate(string dir) {
    Directory.CreateDirectory(dir);
    Write(dir, "primitives.bin", new Primitives());

    var arr = new Arrays();
    var s = "重复";
    arr.strings = new string[] { "a", null, s, s, "", "直播" };
    arr.objects = new object[] { 1, "x", null, null, null, 2.5, MakeRow(1, "r"), Kind.Fire, new int[] { 9 } };
    arr.rows = new Row[300];
    arr.rows[0] = MakeRow(2, "first");
    arr.rows[299] = arr.rows[0];
    Write(dir, "arrays.bin", arr);

    var nulls = new object[] { new string[3], new string[255], new string[256], new string[257],
                               new Row[1000], new object[] { null, "a", null } };
    Write(dir, "nulls.bin", nulls);

    var l = new Lists();
    for (int i = 0; i < 3; i++) l.rows.Add(MakeRow(i, "名" + i));
    l.rows.Add(l.rows[0]);
    l.rows.Add(null);
    l.cells.Add(new Cell { x = 5, y = -5f, label = "c" });
    l.kinds.Add(Kind.Deep); l.kinds.Add(Kind.Wide);
    l.strings.Add("一"); l.strings.Add(null); l.strings.Add("二");
    l.intArrays.Add(new int[] { 1, 2 }); l.intArrays.Add(new int[0]);
    for (int i = 0; i < 5; i++) l.ints.Add(-i);
    Write(dir, "lists.bin", l);

    var d = new Dicts();
    for (int i = 0; i < 4; i++) { d.filled[i * 10] = MakeRow(i, "d" + i); d.cleared[i] = MakeRow(i, "c"); }
    d.filled[-1] = null;
    d.cleared.Clear();
    d.byKind[Kind.Fire] = 1.5f; d.byKind[Kind.Deep] = -2f;
    d.byKindCleared[Kind.Water] = 3f; d.byKindCleared.Clear();
    d.grids[Kind.Water] = new float[,] { { 1f, 2f }, { 3f, 4f } };
    d.slots[Slot.One] = MakeUnit(1, MakeRow(1, "x"));
    d.slots[Slot.Four] = null;
    d.chapters[1] = new List<Row> { MakeRow(11, "章") };
    Write(dir, "dicts.bin", d);

    // One unit reachable from four places, and a cycle between two units.
    var hero = MakeUnit(5, MakeRow(5, "英雄"));
    var other = MakeUnit(6, hero.info);
    hero.friends = new List<Unit> { other };
    other.friends = new List<Unit> { hero, hero };
    var holder = new object[] { hero, other, hero, new Unit[] { hero, null } };
    Write(dir, "shared.bin", holder);

    Write(dir, "unit.bin", MakeUnit(1, MakeRow(1, "单")));
    Write(dir, "string.bin", "只有一个字符串");
    Write(dir, "save-small.bin", MakeSave(4, 1));
    Write(dir, "large.bin", MakeSave(4000, 3));
    Write(dir, "tangle.bin", MakeTangle(20261223, 400));
  }

  // Rates from processor time (all of mono's threads, so its collector
  // counts) and from the wall clock.
  static void Bench(string file, int rounds) {
    var bytes = File.ReadAllBytes(file);
    var f = new BinaryFormatter();
    object graph = f.Deserialize(new MemoryStream(bytes));
    var proc = Process.GetCurrentProcess();
    var sw = Stopwatch.StartNew();
    var cpu0 = proc.TotalProcessorTime;
    for (int i = 0; i < rounds; i++) graph = f.Deserialize(new MemoryStream(bytes));
    proc.Refresh();
    double decCpu = (proc.TotalProcessorTime - cpu0).TotalSeconds / rounds;
    double decWall = sw.Elapsed.TotalSeconds / rounds;
    var ms = new MemoryStream();
    f.Serialize(ms, graph);
    sw.Restart();
    cpu0 = proc.TotalProcessorTime;
    for (int i = 0; i < rounds; i++) { ms = new MemoryStream(bytes.Length); f.Serialize(ms, graph); }
    proc.Refresh();
    double encCpu = (proc.TotalProcessorTime - cpu0).TotalSeconds / rounds;
    double encWall = sw.Elapsed.TotalSeconds / rounds;
    double mb = bytes.Length / 1e6;
    Console.WriteLine("mono cpu decode {0:F2} MB/s encode {1:F2} MB/s; wall decode {2:F2} MB/s encode {3:F2} MB/s ({4} bytes, {5} rounds)",
                      mb / decCpu, mb / encCpu, mb / decWall, mb / encWall, bytes.Length, rounds);
  }

  public static int Main(string[] args) {
    if (args.Length == 2 && args[0] == "generate") { Generate(args[1]); return 0; }
    if (args.Length == 4 && args[0] == "tangle") {
      Write(args[1], "tangle-" + args[2] + ".bin", MakeTangle(int.Parse(args[2]), int.Parse(args[3])));
      return 0;
    }
    if (args.Length == 3 && args[0] == "bench") { Bench(args[1], int.Parse(args[2])); return 0; }
    Console.Error.WriteLine("usage: FixtureGen generate DIR | tangle DIR SEED COUNT | bench FILE ROUNDS");
    return 1;
  }
}
