#pragma once

// The production searches: they choose exactly the layouts of the reference searches
// (optimizer/search.h) — the same rows in every band, the same bands on every sheet, the same
// early end at the target yield — only much sooner. docs/fast-search.md explains why the results
// are the same. In short:
//
//  - A band's filling depends only on the band's length and width and on the quantities of the
//    rows whose pieces fit in it, so fillings are remembered and reused.
//  - Both searches visit their choices in the reference order and accept the same layouts; they
//    only leave out parts of the search that provably hold no layout the reference would accept,
//    using lower bounds on the waste (pieces of unlimited quantity packed as tightly as possible,
//    or the area of the pieces that are left).
//
// Tables the fast searches were not made for (an entry without a width, a row number out of
// range, quantities outside 0..65535) are handed to the reference searches unchanged.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/records.h"
#include "core/model/session.h"
#include "core/optimizer/search.h"

namespace qv {

// The band filling engine shared by FastBandSearch and FastSheetSearch.
class FastBandEngine {
 public:
  // One row group of a filling: table entry, full rows, pieces in the partial row.
  struct Group {
    uint16_t entry;
    uint16_t fullRows;
    uint16_t piecesInPartialRow;
    uint16_t taken;  // pieces of the group
  };

  FastBandEngine();

  // Sets the table and the band width for the following fillings. `start`, when given, holds
  // quantities that no later call exceeds for any row (the quantities at the start of a sheet);
  // the rows used up there are left out of the searches. Remembered fillings are kept as long as
  // the table and the width stay the same.
  void begin(const PieceTypeTable& table, uint16_t width, const RemainingQuantities* start);

  // The filling of a band of `length` from `quantities` (not changed): the waste, and the row
  // groups in table order (valid until the next call).
  int64_t fill(uint16_t length, const RemainingQuantities& quantities, const Group*& groups, int& groupCount);

  // Lets a filling end early once `control` holds a Stop request, setting `*stop` (the run's
  // SearchState::stop) as the run's next search step would: a long filling does not keep the run
  // from stopping. A filling cut short means nothing and is not remembered.
  void watchStop(const RunControl* control, bool* stop) {
    control_ = control;
    stop_ = stop;
  }

  // The search nodes of one filling after which it is bounded with the quantities too (the same
  // fillings, found sooner); tests set 0 to bound every filling so.
  void boundWithQuantitiesAfter(int64_t nodes) { tightAfterNodes_ = nodes; }

  // Gives this engine a share of the memory budgets of one (one of `parts` engines working side
  // by side), down to a least size; forgets what it holds.
  void shareMemory(int parts);

  // The number of fillings searched and found again (for the benchmark).
  int64_t searched() const { return searched_; }
  int64_t reused() const { return reused_; }
  std::size_t memoryBytes() const;

 private:
  // The entries that can take part in bands of one length, and the rows whose quantities decide
  // such a band.
  struct LengthInfo {
    bool ready = false;
    uint32_t entriesAt = 0;  // offset into lenEntries_
    uint16_t entryCount = 0;
    uint32_t rowsAt = 0;  // offset into lenRows_ / lenCaps_
    uint16_t rowCount = 0;
    bool levelsReady = false;
    uint32_t generation = 0;            // of the rows used up when the levels were made
    std::array<uint64_t, 3> rowBits{};  // the rows of rowsAt
    std::array<uint64_t, 3> leftOut{};  // rows used up, left out of the levels
    int64_t boundsAt = -1;              // offset into boundBuf_ of the width bounds
    uint16_t levelCount = 0;            // entries of the search
    uint32_t levelsAt = 0;              // offset into levels_
    // The rows of rowsAt not used up (the key of a filling), for the rows used up of `liveOf`.
    uint32_t liveOf = UINT32_MAX;
    uint32_t liveAt = 0;  // offset into liveRows_ / liveCaps_
    uint16_t liveCount = 0;
  };
  struct Level {
    int32_t entry;
    int32_t row;
    int64_t length;
    int64_t width;
    int64_t perRow;
    int64_t rowWaste;  // waste of one full row
    int64_t area;      // one piece
    bool laterOfRow;   // the row has a later entry among the levels
    bool secondOfRow;  // the row had an earlier entry among the levels
    uint32_t boundAt;  // offset of the level's width bounds in its band length's table
  };

  LengthInfo& info(uint16_t length);
  void prepareLevels(uint16_t length, LengthInfo& li);
  void search(int j, int64_t freeWidth, int64_t acc, int64_t openArea);
  // The quantity-aware bound of a filling whose search runs long (see kTightAfterNodes).
  void makeTightBound();
  void clearMemo();
  void growSlots();
  void clearLevels();

  const PieceTypeTable* pieceTypes_ = nullptr;
  PieceTypeTable table_{};
  uint16_t width_ = 0;
  bool haveTable_ = false;

  std::vector<LengthInfo> infos_;  // by band length
  std::vector<uint16_t> lenEntries_;
  std::vector<uint16_t> lenRows_;
  std::vector<uint16_t> lenCaps_;
  std::vector<uint16_t> liveRows_;
  std::vector<uint16_t> liveCaps_;
  std::vector<Level> levels_;
  std::unique_ptr<uint32_t[]> boundBuf_;
  std::size_t boundUsed_ = 0;
  std::size_t boundWords_;
  std::size_t arenaWords_;
  std::size_t maxLevels_;
  std::vector<uint32_t> scratch_;
  std::vector<uint16_t> sheetLengths_;  // lengths whose levels are set
  std::vector<uint16_t> readyLengths_;  // lengths whose entries and rows are set
  bool improved_ = false;
  std::array<bool, kMaxRows + 1> usedUp_{};
  uint32_t generation_ = 0;
  std::array<uint64_t, 3> usedUpBits_{};

  // The search of one filling.
  const Level* lv_ = nullptr;
  const uint32_t* bound_ = nullptr;
  int m_ = 0;
  int64_t length_ = 0;
  int64_t best_ = 0;
  std::array<int32_t, kMaxRows + 1> q_{};
  std::array<int32_t, kMaxRows + 1> firstTaken_{};
  std::array<int64_t, kTableSize + 2> suffixArea_{};
  std::array<uint16_t, kTableSize + 1> pathFullRows_{};
  std::array<uint16_t, kTableSize + 1> pathPartial_{};
  std::array<uint16_t, kTableSize + 1> bestFullRows_{};
  std::array<uint16_t, kTableSize + 1> bestPartial_{};
  std::array<Group, kTableSize + 1> groups_{};
  // A filling's search that has visited kTightAfterNodes nodes is bounded by the least waste of
  // every free width with the levels from j on, each level taking no more pieces than its row has
  // at the start (per level (m_ + 1) x (width_ + 1) values; 0 while not made).
  int64_t nodes_ = 0;
  int64_t tightAfterNodes_;
  bool tight_ = false;
  std::array<int32_t, kTableSize + 1> startQuantity_{};  // per level: its row's pieces at the start
  std::vector<uint32_t> tightArea_;  // per level and free width: the most piece area (see makeTightBound)
  // What the table was made for: a later filling of the same length, width, levels and quantities
  // takes it as it is. (A table made for more pieces would bound it too, but far less tightly: it
  // is made again, which costs far less than the search it shortens.)
  uint16_t tightLength_ = 0;
  uint16_t tightWidth_ = 0;
  std::vector<uint16_t> tightEntries_;
  std::vector<int32_t> tightQuantities_;

  // Remembered fillings: an open-addressing table of offsets into one arena.
  std::vector<uint64_t> slotHash_;
  std::vector<uint32_t> slotAt_;
  std::unique_ptr<uint16_t[]> arena_;
  std::size_t used_ = 0;
  std::size_t stored_ = 0;
  std::array<uint16_t, kMaxRows + 8> key_{};

  int64_t searched_ = 0;
  int64_t reused_ = 0;

  // The Stop request, looked at every kStopPoll search nodes.
  const RunControl* control_ = nullptr;
  bool* stop_ = nullptr;
  bool stopped_ = false;
  uint32_t stopPoll_ = 1;
};

// The production band filling behind the BandSearch interface.
class FastBandSearch : public BandSearch {
 public:
  void boundWithQuantitiesAfter(int64_t nodes) { engine_.boundWithQuantitiesAfter(nodes); }
  int64_t fillBand(SearchState& state, uint16_t length, uint16_t width, RemainingQuantities& quantities,
                   BandFilling& result) override;

 private:
  FastBandEngine engine_;
  ReferenceBandSearch reference_;
};

// The production sheet packing. With more than one worker, the search of one sheet is split into
// parts (the choices of the first bands, in the order the search visits them) that a pool of
// threads searches side by side, sharing the least waste found so far as a bound; the layout
// kept is the one the search on one thread keeps, whatever the timing and the number of workers.
class FastSheetSearch : public SheetSearch {
 public:
  // `workers`: threads searching one sheet; 0 = one per core (see searchWorkers), 1 = on the
  // caller's thread only.
  explicit FastSheetSearch(int workers = 1);
  ~FastSheetSearch() override;
  FastSheetSearch(const FastSheetSearch&) = delete;
  FastSheetSearch& operator=(const FastSheetSearch&) = delete;

  void fillSheet(SearchState& state, uint16_t length, uint16_t width, RemainingQuantities& remaining,
                 std::vector<Placement>& records) override;

  // The waste of the layout written by the last fillSheet (the sheet's area when nothing fits).
  int64_t bestWaste() const { return bestWaste_; }
  const FastBandEngine& bandEngine() const { return band_; }
  // The threads a sheet's search uses (the count given, 0 resolved to the machine's).
  int workers() const { return workers_; }
  // How long a sheet is searched on the caller's thread before the workers take it over
  // (10 ms unless set, none after a sheet whose split search took a while; 0 = every sheet at
  // once). Any value gives the same layouts.
  void setSplitAfter(std::chrono::microseconds wait) { splitAfter_ = wait; }
  // Sheets searched by the workers side by side (the others went on the caller's thread alone).
  int64_t sheetsSplit() const { return sheetsSplit_; }
  // Parts of split searches begun so far; may be read from any thread while a search runs.
  int64_t partsBegun() const { return partsBegun_.load(std::memory_order_relaxed); }
  // Band fillings searched and found again, by every worker.
  int64_t bandsSearched() const;
  int64_t bandsReused() const;

 private:
  struct Worker;
  struct Task;
  struct Pool;

  int64_t startWaste(uint16_t length);
  int64_t startLower(uint16_t length);
  bool searchAlone(SearchState& state, RemainingQuantities& remaining, int64_t workArea, bool limited);
  void searchSplit(SearchState& state, int64_t workArea);
  void makeTasks(int64_t bound, std::size_t wanted);
  void startThreads();
  void runRound(SearchState& state, bool parts, int64_t* shown);
  void workerLoop(Worker& w);
  void runTask(Worker& w, std::size_t index);
  int64_t restBound(int level, int64_t freeLength, int64_t area) const;

  int workers_ = 1;
  std::chrono::microseconds splitAfter_{10000};
  bool splitAtOnce_ = false;
  FastBandEngine band_;
  ReferenceSheetSearch reference_;
  std::unique_ptr<Worker> alone_;              // the search on the caller's thread
  std::vector<std::unique_ptr<Worker>> pool_;  // the threads' own searches
  std::unique_ptr<Pool> threads_;
  std::vector<Task> tasks_;

  // What every worker reads during one sheet's search.
  const PieceTypeTable* m_ = nullptr;
  int n_ = 0;
  std::array<uint16_t, kTableSize + 1> rowsAcross_{};
  std::array<int64_t, kMaxRows + 1> rowArea_{};
  std::vector<uint32_t> rest_;  // per level and free length: lower bound on the waste of the rest
  bool haveRest_ = false;
  RemainingQuantities start_{};
  std::vector<int64_t> startWaste_;                              // by band length, -1 = not yet filled
  std::vector<std::vector<FastBandEngine::Group>> startGroups_;  // by band length, when filled
  std::vector<uint16_t> lengths_;                                // to fill side by side
  // Start wastes of an earlier sheet of the run: lower bounds while no row has more pieces.
  bool staleKnown_ = false;
  bool useStale_ = false;
  std::vector<int64_t> staleWaste_;
  RemainingQuantities staleQuantities_{};
  PieceTypeTable staleTable_{};
  uint16_t staleWidth_ = 0;
  int64_t stalePieces_ = 0;
  int tableRows_ = 0;
  // Per level: the first level from it on whose row has pieces at the start of the sheet.
  std::vector<int> liveFrom_;
  // The rows with pieces at the start of the sheet (the others have none throughout it): the
  // quantities that tell the points of the search apart.
  std::vector<uint16_t> liveRows_;
  int64_t length_ = 0;
  int64_t width_ = 0;
  double area_ = 0.0;
  int64_t targetWaste_ = -1;  // the most waste that meets the target yield
  int64_t workArea_ = 0;      // the area of the pieces left that fit the sheet, at its start

  std::array<uint16_t, kTableSize + 1> bestBandCount_{};
  int64_t bestWaste_ = 0;
  int64_t sheetsSplit_ = 0;
  std::atomic<int64_t> partsBegun_{0};
};

// The threads the searches use for a count asked for: 0 = one per core the program may run on,
// else the count, within 1..256.
int searchWorkers(int requested);

}  // namespace qv
