// The game's save classes of the goals and settings records (achievements,
// the codex, the head picture and the tutorial flag), as the game declares
// them, with what the generator's mid game does with them and how a resave
// describes them.
using System;
using System.Collections.Generic;

public enum AchivementType { None = 0, HeroGot, HeroQuality, CurrencyGot, OpenSlot, OfficeExapn, BuyItem, HeroLeve, HeroFetter }
public enum AchivementState { Complete = 0, Unfinished = 1, Finished = 2 }
public enum SlotType { None = 0, Hero = 1, Boss = 2 }
public enum ArchiveState { Lock = 0, UnLock = 1, GetReward = 2 }

[Serializable]
public struct AchivementInfo {
  public int id; public string name; public int[,] reward; public AchivementType achivementType; public int goal;
  public int level; public int quality; public int[] dirHero; public int dirItem; public SlotType slotType; public int nextId;
}

[Serializable]
public class Achivement {
  public AchivementInfo info; public AchivementState state; public long curSchedule;
  public long CurSchedule { get { return curSchedule; } set { curSchedule = value; } }
}

[Serializable]
public class AchivementSave : ISaveConfig {
  public List<Achivement> achivementList;
  public void Write() {} public void Read() {}
}

[Serializable]
public struct ArchiveInfo { public int id; public string name; public int[] targetItem; public int buffId; public string desc; public int[,] reward; }

[Serializable]
public class Archive {
  public int id; public ArchiveInfo info; public ArchiveState state; public int[] combineIndex; public int combine; public bool isUsed;
}

[Serializable]
public class ArchiveSave : ISaveConfig {
  public List<Archive> archiveList; public bool IsUnLockArchive; public bool archivePoint;
  public void Write() {} public void Read() {}
}

[Serializable]
public class SettingSave : ISaveConfig {
  public int head; public bool guideFinished;
  public void Write() {} public void Read() {}
}

public static class SaveGoals {
  static T Find<T>(Save save) where T : class, ISaveConfig {
    foreach (var r in save.saves) if (r is T) return (T)r;
    return null;
  }

  // One line on a goals or settings record, or null for any other.
  public static string Describe(ISaveConfig record) {
    var goals = record as AchivementSave;
    if (goals != null) {
      int complete = 0, finished = 0;
      foreach (var a in goals.achivementList) {
        if (a.state == AchivementState.Complete) complete++;
        if (a.state == AchivementState.Finished) finished++;
      }
      return string.Format("AchivementSave: {0} achievements ({1} complete, {2} finished)", goals.achivementList.Count, complete, finished);
    }
    var codex = record as ArchiveSave;
    if (codex != null) {
      int unlocked = 0;
      foreach (var a in codex.archiveList) if (a.state != ArchiveState.Lock) unlocked++;
      return string.Format("ArchiveSave: {0} entries, {1} unlocked, open {2}, red point {3}", codex.archiveList.Count, unlocked,
                           codex.IsUnLockArchive, codex.archivePoint);
    }
    var settings = record as SettingSave;
    if (settings != null)
      return string.Format("SettingSave: head {0}, tutorial finished {1}", settings.head, settings.guideFinished);
    return null;
  }

  // The mid game's goals: the first streamer achievement taken (its follow-up
  // offered in its place, as the table's row 1002 has it), the office
  // expansion complete, the three-slot one finished; two codex entries
  // unlocked, one of them paid, the codex open with its red point lit; a head
  // picture chosen and the tutorial done. The list is made afresh by adding,
  // in the game's order (state, then id), as the game's own list is.
  public static void MidGame(Save save) {
    var goals = Find<AchivementSave>(save);
    var entries = goals.achivementList.ToArray();
    for (int i = 0; i < entries.Length; i++) {
      var a = entries[i];
      if (a.info.id == 1001) {
        var info = a.info;
        info.id = 1002;
        info.goal = 3;
        info.reward = new int[,] { { 2, 10 }, { 5, 130 } };
        info.nextId = 1003;
        entries[i] = new Achivement { info = info, state = AchivementState.Unfinished, curSchedule = 2 };
      } else if (a.info.id == 1034) {
        a.state = AchivementState.Complete;
        a.CurSchedule = 1;
      } else if (a.info.id == 1030) {
        a.state = AchivementState.Finished;
        a.CurSchedule = a.info.goal;
      }
    }
    Array.Sort(entries, (x, y) => x.state != y.state ? ((int)x.state).CompareTo((int)y.state) : x.info.id.CompareTo(y.info.id));
    goals.achivementList = new List<Achivement>();
    foreach (var a in entries) goals.achivementList.Add(a);

    var codex = Find<ArchiveSave>(save);
    codex.archiveList[0].state = ArchiveState.UnLock;
    codex.archiveList[1].state = ArchiveState.GetReward;
    codex.IsUnLockArchive = true;
    codex.archivePoint = true;

    var settings = Find<SettingSave>(save);
    settings.head = 1004;
    settings.guideFinished = true;
  }
}
