/*
 * Turns small text pictures into boards and boards back into pictures, so tests can write a layout
 * as rows of tokens and compare the result in the same form. MakeBoard and Picture share one
 * notation: a dot for empty, marks for the special pieces, a letter for a colour. MakeSettledBoard
 * takes no picture and lets the board fill itself. Both makers attach the observer before Setup,
 * so it is already in place while the board is being built.
 */
#include "tests/games/g10/BoardTestSupport.h"

#include <algorithm>
#include <cassert>
#include <sstream>

namespace {
ColorType ColorOf(char letter) {
    switch (letter) {
        case 'O':
            return ColorType::Orange;
        case 'Y':
            return ColorType::Yellow;
        case 'P':
            return ColorType::Purple;
        case 'R':
            return ColorType::Red;
        case 'B':
            return ColorType::Blue;
        case 'G':
            return ColorType::Green;
        default:
            // The assertion stops a mistyped picture in builds that keep assertions; in others the
            // piece gets the colour Any.
            assert(false && "unknown colour letter");
            return ColorType::Any;
    }
}
char LetterOf(ColorType color) {
    // The letters are indexed by the enum's value, so their order must follow ColorType. A stands
    // for Any and is not a letter ColorOf accepts.
    return "OYPRBGA"[static_cast<int>(color)];
}
}  // namespace

bool RecordingObserver::WasCleared(int x, int y) const {
    return std::find(clearedCells.begin(), clearedCells.end(), std::make_pair(x, y)) != clearedCells.end();
}

std::unique_ptr<Board10> MakeBoard(const std::vector<std::string>& rows, BoardObserver* observer) {
    std::vector<std::vector<std::string>> tokens;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::vector<std::string> line;
        for (std::string t; in >> t;) line.push_back(t);
        tokens.push_back(line);
    }
    const int yDim = static_cast<int>(tokens.size());
    // The first row sets the width, so there must be at least one row, and the others must match
    // it.
    const int xDim = static_cast<int>(tokens[0].size());
    std::vector<PiecePosition> initial;
    std::vector<std::pair<PiecePosition, char>> colours;
    for (int y = 0; y < yDim; ++y) {
        assert(static_cast<int>(tokens[y].size()) == xDim);
        for (int x = 0; x < xDim; ++x) {
            const std::string& t = tokens[y][x];
            PiecePosition p{PieceType::Empty, x, y};
            char colour = 0;
            // Empty cells are left out of the list handed to Setup.
            if (t == ".") continue;
            if (t == "#")
                p.type = PieceType::Bubble;
            else if (t == "*")
                p.type = PieceType::Rainbow;
            else if (t[0] == '-')
                p.type = PieceType::RowClear, colour = t[1];
            else if (t[0] == '|')
                p.type = PieceType::ColumnClear, colour = t[1];
            else
                p.type = PieceType::Normal, colour = t[0];
            initial.push_back(p);
            // Bubbles and rainbows keep 0 here and so get no colour.
            if (colour) colours.emplace_back(p, colour);
        }
    }
    auto board = std::make_unique<Board10>(xDim, yDim);
    if (observer) board->SetObserver(observer);
    board->Setup(initial);
    // A PiecePosition is made of a type and a cell only, so the colours can be set only once Setup
    // has created the pieces.
    for (auto& [p, letter] : colours) board->At(p.x, p.y)->color = ColorOf(letter);
    return board;
}

std::vector<std::string> Picture(const Board10& board) {
    std::vector<std::string> rows;
    for (int y = 0; y < board.yDim; ++y) {
        std::string row;
        for (int x = 0; x < board.xDim; ++x) {
            const Piece& p = *board.At(x, y);
            // A space goes before each cell but the first, so rows written with single spaces
            // compare equal.
            if (x) row += ' ';
            switch (p.type) {
                case PieceType::Empty:
                    row += '.';
                    break;
                case PieceType::Bubble:
                    row += '#';
                    break;
                case PieceType::Rainbow:
                    row += '*';
                    break;
                case PieceType::RowClear:
                    row += '-', row += LetterOf(p.color);
                    break;
                case PieceType::ColumnClear:
                    row += '|', row += LetterOf(p.color);
                    break;
                default:
                    row += LetterOf(p.color);
            }
        }
        rows.push_back(row);
    }
    return rows;
}

std::unique_ptr<Board10> MakeSettledBoard(int xDim, int yDim, BoardObserver* observer) {
    auto board = std::make_unique<Board10>(xDim, yDim);
    if (observer) board->SetObserver(observer);
    board->Setup({});
    board->Settle(0);
    return board;
}
