#!/usr/bin/env python3
"""Writes src/gbk_text.h: every program text that holds a non-ASCII character,
encoded as GBK bytes in plain C++ string literals.

The program prints GBK whatever the compiler's execution character set is, so
these texts cannot be ordinary UTF-8 literals. The table below is the one place
where they are written as readable text; run this script after changing it:

    python3 tools/gen_gbk_text.py > src/gbk_text.h

Its output is the committed header, byte for byte; a test regenerates it and
compares.

The texts of step mode, in English and Chinese side by side, are in the second
table; they are written, and compared, the same way:

    python3 tools/gen_gbk_text.py --steps > src/steps/record/step_texts.h

and so are those of quiz mode (--quiz > src/steps/learn/quiz_texts.h), of practice
mode (--practice > src/steps/learn/practice_texts.h) and of the
growth experiment (--growth > src/growth/growth_texts.h), and of the course
(--course > src/course/course_texts.h).

A text may hold the numbered places {0}, {1}, ... where numbers are filled in;
both languages of a text use the same places, in the order each language needs.
"""

import re
import sys

TEXTS = [
    # The list container's messages.
    ("kInsertOutOfRange", "Error: 插入位置越界！"),
    ("kDeleteOutOfRange", "\n越界，删除元素失败！"),
    ("kEmptyList", "\n当前顺序表为空。"),
    # The invalid-input notice.
    ("kInvalidNotice", "\n\tInvalid. Please input again："),
    # The Chinese menu screen: its frame lines; the items are the entries'
    # words below, laid out two to a line.
    ("kMenuHeaderZh", "\t========================竹杖芒鞋轻胜马========================"),
    ("kMenuTitleZh", "\t*********************链表综合应用演示系统*********************"),
    ("kMenuClosingZh", "\t**********************" + " 数据结构课堂演示 " + "**********************"),
    # The English menu screen: its header holds Chinese too.
    ("kMenuHeaderEn", "\t======================青青子衿  悠悠我心======================"),
    # The words of each menu item, English and Chinese: the entries' (each
    # entry's row names its pair) and the menu's own exit.
    ("kItemIntersectionEn", "Intersection(交集)"), ("kItemIntersectionZh", "链表交集"),
    ("kItemSubtractionEn", "Subtraction(差集)"), ("kItemSubtractionZh", "链表差集"),
    ("kItemUnionEn", "Union(并集)"), ("kItemUnionZh", "链表并集"),
    ("kItemMergeEn", "Merge(归并)"), ("kItemMergeZh", "有序表归并"),
    ("kItemSubsetZh", "子集和补集"),
    ("kItemSumZh", "两数和为A"),
    ("kItemInsertionZh", "有序表中插入元素"),
    ("kItemIntervalZh", "区间删除"),
    ("kItemJosephusZh", "约瑟夫环（猴王问题）"),
    ("kItemExitZh", "退出程序"),
    # The farewell screen's poem line.
    ("kPoemLine", "\t一蓑烟雨任平生          "),
]

# Step mode: (name, English, Chinese). Chinese is written for students of a
# data-structures class.
STEP_TEXTS = [
    # Playing the steps.
    ("kStepTitle", "\n\tStep {0} - {1} {2} of {3}: ", "\n\t第 {0} 步 - {1}第 {2} 步（共 {3} 步）："),
    # A step of a phase not over yet, in quiz and practice modes: its total
    # would tell the answer (the last test, the last step of a walk).
    ("kStepTitleOpen", "\n\tStep {0} - {1} {2}: ", "\n\t第 {0} 步 - {1}第 {2} 步："),
    ("kWaitPrompt", "\tEnter: next  b: back  s: skip phase  c: run on > ",
     "\t回车：下一步 b：上一步 s：跳过本段 c：连续播放 > "),
    # Practice mode's waits: after a move's feedback, the steps up to the
    # next move run on unless the student asks to step them.
    ("kMoveWaitPrompt", "\tEnter: to the next move  n: step  b: back > ",
     "\t回车：到下一次操作 n：逐步播放 b：上一步 > "),
    # --- the course (issue 37): the wait of an assignment that allows no
    # skipping ("skip": false).
    ("kWaitPromptHeld", "\tEnter: next  b: back > ", "\t回车：下一步 b：上一步 > "),
    # --- end of the course's rows
    ("kMore", "... {0} more ...", "……还有 {0} 个结点……"),
    ("kBackTo", "(back to {0})", "（回到 {0}）"),
    ("kEmptyCircle", "(empty)", "（空）"),
    ("kNameSeparator", ": ", "："),
    # The phases of the entries, as the step titles name them.
    ("kPhaseRepeats", "removing repeats", "删去重复值"),
    ("kPhaseLookUps", "look-ups", "查找"),
    ("kPhaseSort", "sorting", "排序"),
    ("kPhaseSortFirst", "sorting the first list", "第一个链表排序"),
    ("kPhaseSortSecond", "sorting the second list", "第二个链表排序"),
    ("kPhaseMerge", "merge", "归并"),
    ("kPhasePicks", "picks", "选取"),
    ("kPhaseSubset", "subset test", "子集判断"),
    ("kPhaseSupplement", "supplement", "求补集"),
    ("kPhasePairWalk", "walk from both ends", "两端扫描"),
    ("kPhaseFindPlace", "finding the place", "查找插入位置"),
    ("kPhaseInterval", "interval test", "区间判断"),
    ("kPhaseRounds", "rounds of counting", "报数出列"),
    # The lists, as the steps name them.
    ("kMainList", "main list", "主链表"),
    # Where the entry's headings number the lists, the names say which is which.
    ("kMainListFirst", "first list (main)", "第一个链表（主链表）"),
    ("kMainListSecond", "second list (main)", "第二个链表（主链表）"),
    ("kNewListFirst", "first list (new)", "第一个链表（新链表）"),
    ("kNewListSecond", "second list (new)", "第二个链表（新链表）"),
    ("kIntersection", "intersection", "交集"),
    ("kNewListUnion", "second list (new, becoming the union)", "第二个链表（新链表，即并集）"),
    ("kMergedList", "merged list", "归并链表"),
    ("kListB", "second list (B)", "第二个链表（B）"),
    ("kListC", "supplement C", "补集 C"),
    ("kCircle", "circle", "约瑟夫环"),
    # Intersection, difference, union.
    ("kRepeatDelete", "Position {0} holds {1} again, as p (position {2}) does: predecessor->next = removed->next links past the repeat, and delete removed frees its node.",
     "第 {0} 个位置又是 {1}，与 p（第 {2} 个）相同：predecessor->next = removed->next 让链绕过这个重复的结点，delete removed 释放它。"),
    ("kRepeatsRemoved", "Repeated values are removed from the new list: {0} of its {1} values remain.",
     "新链表中重复的值已经删去：原有 {1} 个值，剩下 {0} 个互不相同的值。"),
    ("kRepeatsRemovedOne", "Repeated values are removed from the new list: 1 of its {1} values remains.",
     "新链表中重复的值已经删去：原有 {1} 个值，只剩 1 个。"),
    ("kNoRepeats", "The new list has no repeated values.", "新链表中没有重复的值。"),
    ("kInterFound", "Look up {0} (position {1} of the new list) in the main list: found at position {2}, so {0} joins the intersection.",
     "在主链表中查找 {0}（新链表第 {1} 个）：在第 {2} 个位置找到，{0} 加入交集。"),
    ("kInterMissing", "Look up {0} (position {1} of the new list) in the main list: not there, so it is skipped.",
     "在主链表中查找 {0}（新链表第 {1} 个）：没有找到，跳过。"),
    ("kDiffFound", "Look up {0} (position {1} of the new list) in the main list: found at position {2}, so {0} leaves the new list: predecessor->next = removed->next links past its node, delete removed frees it, and p stays {1}, now at the node that followed.",
     "在主链表中查找 {0}（新链表第 {1} 个）：在第 {2} 个位置找到，{0} 离开新链表：predecessor->next = removed->next 让链绕过它的结点，delete removed 释放该结点，p 仍是 {1}，指向原来的下一个结点。"),
    ("kDiffFoundLast", "Look up {0} (position {1} of the new list) in the main list: found at position {2}, so {0} leaves the new list: predecessor->next = removed->next (NULL) ends the list before its node, and delete removed frees it; it was the last node.",
     "在主链表中查找 {0}（新链表第 {1} 个）：在第 {2} 个位置找到，{0} 离开新链表：predecessor->next = removed->next（NULL）让链表在它之前结束，delete removed 释放该结点；它是最后一个结点。"),
    ("kDiffMissing", "Look up {0} (position {1} of the new list) in the main list: not there, so {0} stays in the difference.",
     "在主链表中查找 {0}（新链表第 {1} 个）：没有找到，{0} 留在差集中。"),
    ("kUnionFound", "Look up {0} (position {1} of the main list) in the new list: already there at position {2}, nothing to add.",
     "在新链表中查找 {0}（主链表第 {1} 个）：已在第 {2} 个位置，不用添加。"),
    ("kUnionMissing", "Look up {0} (position {1} of the main list) in the new list: not there, so {0} is appended to the union (the new list).",
     "在新链表中查找 {0}（主链表第 {1} 个）：没有找到，把 {0} 追加到并集（新链表）末尾。"),
    # The bubble sort: the list before it, each comparison of a short list,
    # each pass.
    ("kSortStart", "The list before sorting: {0} elements, so bubble sort makes {0} passes, each comparing neighbours j and j + 1 up to the part already settled.",
     "排序前的链表：{0} 个元素，冒泡排序做 {0} 趟，每趟比较相邻的第 j、j + 1 个元素，直到已排好的部分为止。"),
    ("kSortStartOne", "The list before sorting: 1 element, so bubble sort makes 1 pass, which compares nothing.",
     "排序前的链表：只有 1 个元素，冒泡排序只做 1 趟，这一趟不比较。"),
    ("kSortStartEmpty", "The list before sorting is empty: bubble sort makes no pass.", "排序前的链表是空的：冒泡排序一趟也不做。"),
    ("kSortExchange", "Pass {0} of {1}: position {2} holds {3}, position {4} holds {5}; {5} < {3}, so the two values are exchanged.",
     "第 {0} 趟（共 {1} 趟）：第 {2} 个是 {3}，第 {4} 个是 {5}；{5} < {3}，两个值交换。"),
    ("kSortKeep", "Pass {0} of {1}: position {2} holds {3}, position {4} holds {5}; {5} is not less than {3}, so they stay.",
     "第 {0} 趟（共 {1} 趟）：第 {2} 个是 {3}，第 {4} 个是 {5}；{5} 不小于 {3}，不交换。"),
    ("kSortPass", "Bubble sort, pass {0} of {1}: {2} exchanges; {3} settles at position {4}.",
     "冒泡排序第 {0} 趟（共 {1} 趟）：交换 {2} 次，{3} 落到第 {4} 个位置。"),
    ("kSortPassOne", "Bubble sort, pass {0} of {1}: 1 exchange; {3} settles at position {4}.",
     "冒泡排序第 {0} 趟（共 {1} 趟）：交换 1 次，{3} 落到第 {4} 个位置。"),
    ("kSortPassNone", "Bubble sort, pass {0} of {1}: no exchanges; {3} stays at position {4}.",
     "冒泡排序第 {0} 趟（共 {1} 趟）：没有交换，{3} 留在第 {4} 个位置。"),
    ("kSortPassEmpty", "Bubble sort, pass {0} of {1} compares nothing: only {3} is left, at position {4}.",
     "冒泡排序第 {0} 趟（共 {1} 趟）不比较：只剩 {3}，在第 {4} 个位置。"),
    # The merge.
    ("kMergeFirst", "Compare {0} (main list, position {1}) with {2} (new list, position {3}): {0} <= {2}, so {0} from the main list is appended to the merged list.",
     "比较 {0}（主链表第 {1} 个）和 {2}（新链表第 {3} 个）：{0} <= {2}，把主链表的 {0} 追加到归并链表。"),
    ("kMergeSecond", "Compare {0} (main list, position {1}) with {2} (new list, position {3}): {0} > {2}, so {2} from the new list is appended to the merged list.",
     "比较 {0}（主链表第 {1} 个）和 {2}（新链表第 {3} 个）：{0} > {2}，把新链表的 {2} 追加到归并链表。"),
    ("kMergeRestFirst", "The new list is used up: {0} (main list, position {1}) is appended to the merged list.",
     "新链表已经取完：把主链表第 {1} 个值 {0} 追加到归并链表。"),
    ("kMergeRestSecond", "The main list is used up: {0} (new list, position {1}) is appended to the merged list.",
     "主链表已经取完：把新链表第 {1} 个值 {0} 追加到归并链表。"),
    # Subset and supplement.
    ("kPick", "The random draw {0} is more than the number of picks so far ({1}), so one more is picked: position {2} of the main list holds {3}, which is appended to B.",
     "随机数 {0} 大于已选的个数 {1}，所以再选一个：主链表第 {2} 个位置是 {3}，把它追加到链表 B。"),
    ("kPickStop", "The random draw {0} is not more than the number of picks so far ({1}): picking stops, and B holds the values picked from the main list.",
     "随机数 {0} 不大于已选的个数 {1}：停止选取，链表 B 中是从主链表选取的值。"),
    ("kPickNone", "The main list is empty: there is nothing to pick.", "主链表是空的，没有可选的值。"),
    ("kExtraValue", "One more random value from 0 to 99, {0}, is appended to B: the main list may lack it, so B need not be a subset.",
     "再取一个 0 到 99 的随机值 {0}，追加到链表 B：主链表中可能没有它，B 就未必是子集。"),
    ("kSubsetYes", "Is {0} (position {1} of B) in the main list? Yes, at position {2}.",
     "{0}（B 的第 {1} 个）在主链表中吗？在，位于第 {2} 个位置。"),
    ("kSubsetNo", "Is {0} (position {1} of B) in the main list? No: B is not a subset of the main list.",
     "{0}（B 的第 {1} 个）在主链表中吗？不在：B 不是主链表的子集。"),
    ("kSupplementIn", "Is {0} (position {1} of the main list) in B? Yes, at position {2}: it stays out of the supplement.",
     "{0}（主链表第 {1} 个）在 B 中吗？在，位于第 {2} 个位置：不放进补集。"),
    ("kSupplementOut", "Is {0} (position {1} of the main list) in B? No: {0} is appended to the supplement C.",
     "{0}（主链表第 {1} 个）在 B 中吗？不在：把 {0} 追加到补集 C。"),
    # The pair sum search.
    ("kPairFound", "Left end: position {0} holds {1}; right end: position {2} holds {3}. {1} + {3} = {4}, which is A: found.",
     "左端第 {0} 个是 {1}，右端第 {2} 个是 {3}：{1} + {3} = {4}，正好等于 A，找到了。"),
    ("kPairTooLarge", "Left end: position {0} holds {1}; right end: position {2} holds {3}. {1} + {3} = {4} > {5}, so the right end moves one place left.",
     "左端第 {0} 个是 {1}，右端第 {2} 个是 {3}：{1} + {3} = {4} > {5}，右端左移一位。"),
    ("kPairTooSmall", "Left end: position {0} holds {1}; right end: position {2} holds {3}. {1} + {3} = {4} < {5}, so the left end moves one place right.",
     "左端第 {0} 个是 {1}，右端第 {2} 个是 {3}：{1} + {3} = {4} < {5}，左端右移一位。"),
    # The same, when the right-hand value is negative and stands in brackets.
    ("kPairFoundNegative", "Left end: position {0} holds {1}; right end: position {2} holds {3}. {1} + ({3}) = {4}, which is A: found.",
     "左端第 {0} 个是 {1}，右端第 {2} 个是 {3}：{1} + ({3}) = {4}，正好等于 A，找到了。"),
    ("kPairTooLargeNegative", "Left end: position {0} holds {1}; right end: position {2} holds {3}. {1} + ({3}) = {4} > {5}, so the right end moves one place left.",
     "左端第 {0} 个是 {1}，右端第 {2} 个是 {3}：{1} + ({3}) = {4} > {5}，右端左移一位。"),
    ("kPairTooSmallNegative", "Left end: position {0} holds {1}; right end: position {2} holds {3}. {1} + ({3}) = {4} < {5}, so the left end moves one place right.",
     "左端第 {0} 个是 {1}，右端第 {2} 个是 {3}：{1} + ({3}) = {4} < {5}，左端右移一位。"),
    ("kPairNone", "The two ends have met: no two elements add up to {0}.", "两端已经相遇：没有两个元素之和等于 {0}。"),
    ("kPairNoneShort", "The list holds fewer than two elements: no two add up to {0}.", "链表中不到两个元素：没有两个元素之和等于 {0}。"),
    # The ordered insertion.
    ("kInsertPass", "Position {0} holds {1}: {2} > {1}, so the walk moves on.", "第 {0} 个位置是 {1}：{2} > {1}，继续向后找。"),
    ("kInsertHere", "Position {0} holds {1}: {2} <= {1}, so {2} is inserted here, at position {0}.",
     "第 {0} 个位置是 {1}：{2} <= {1}，把 {2} 插入到第 {0} 个位置。"),
    ("kInsertAtEnd", "No element is greater than or equal to {0}: it is inserted at the end, at position {1}.",
     "没有不小于 {0} 的元素：把它插入到末尾，第 {1} 个位置。"),
    # The interval deletion.
    ("kIntervalDelete", "Position {0} holds {1}, inside [{2}, {3}]: predecessor->next = removed->next links past its node, and delete removed frees it; i stays {0}, now at the node that followed.",
     "第 {0} 个位置是 {1}，在区间 [{2}, {3}] 内：predecessor->next = removed->next 让链绕过它的结点，delete removed 释放该结点；i 仍是 {0}，指向原来的下一个结点。"),
    ("kIntervalDeleteLast", "Position {0} holds {1}, inside [{2}, {3}]: predecessor->next = removed->next (NULL) ends the list before its node, and delete removed frees it; it was the last node.",
     "第 {0} 个位置是 {1}，在区间 [{2}, {3}] 内：predecessor->next = removed->next（NULL）让链表在它之前结束，delete removed 释放该结点；它是最后一个结点。"),
    ("kIntervalKeep", "Position {0} holds {1}, outside [{2}, {3}]: it is kept.",
     "第 {0} 个位置是 {1}，不在区间 [{2}, {3}] 内：保留。"),
    # The Josephus elimination.
    ("kCircleStart", "{0} people stand in a circle; the count starts at person {1}.",
     "{0} 个人围成约瑟夫环，从 {1} 号开始报数。"),
    ("kCircleStartOne", "1 person stands in a circle; the count starts at person {1}.",
     "约瑟夫环里只有 1 个人，从 {1} 号开始报数。"),
    ("kCircleStartBackwards", "{0} people stand in a circle; the count starts at person {1}. The count {2} is not positive, so it goes backwards: a count of 1 stops on the starting person, 0 one place before, -1 two places before, and so on round the circle.",
     "{0} 个人围成约瑟夫环，从 {1} 号开始报数。报数值 {2} 不是正数，要反向报数：报数值 1 停在起点本人，0 停在起点前一位，-1 停在前两位，依此类推，绕着约瑟夫环数。"),
    ("kRound", "Round {0}: counting {1} from person {2} ends at person {3}, who leaves the circle: predecessor->next = removed->next links past their node; {4} remain, and the count goes on from person {5}.",
     "第 {0} 轮：从 {2} 号开始报数，报到 {1} 的是 {3} 号，他出列：predecessor->next = removed->next 让链绕过他的结点；还剩 {4} 人，下一轮从 {5} 号开始报数。"),
    ("kRoundOne", "Round {0}: counting {1} from person {2} ends at person {3}, who leaves the circle: predecessor->next = removed->next links past their node; only person {5} remains.",
     "第 {0} 轮：从 {2} 号开始报数，报到 {1} 的是 {3} 号，他出列：predecessor->next = removed->next 让链绕过他的结点；只剩 {5} 号。"),
    ("kRoundBackwards", "Round {0}: counting {1} from person {2} goes backwards round the circle and ends at person {3}, who leaves the circle: predecessor->next = removed->next links past their node; {4} remain, and the count goes on from person {5}.",
     "第 {0} 轮：从 {2} 号开始沿约瑟夫环反向报数，报数值 {1} 停在 {3} 号，他出列：predecessor->next = removed->next 让链绕过他的结点；还剩 {4} 人，下一轮从 {5} 号开始报数。"),
    ("kRoundOneBackwards", "Round {0}: counting {1} from person {2} goes backwards round the circle and ends at person {3}, who leaves the circle: predecessor->next = removed->next links past their node; only person {5} remains.",
     "第 {0} 轮：从 {2} 号开始沿约瑟夫环反向报数，报数值 {1} 停在 {3} 号，他出列：predecessor->next = removed->next 让链绕过他的结点；只剩 {5} 号。"),
    ("kWinner", "Person {0} is the last one left and wins.", "只剩 {0} 号，他就是最后的胜者。"),
    # Under the circle: who has left it, by number, or how many in a long circle.
    ("kGone", "gone: ", "已出列："),
    ("kGoneCount", "gone: {0} people", "已出列 {0} 人"),
    # The cost report.
    ("kCostTitle", "\n\tWhat it cost, counted by the lists themselves:", "\n\t开销（由链表自己计数）："),
    ("kCostLengths", "\t  lengths: ", "\t  长度："),
    ("kCostListSeparator", ", ", "，"),
    ("kCostWork", "\t  work: ", "\t  工作量："),
    ("kCostIncludes", "\t  the counts include printing the lists and freeing them",
     "\t  计数包括打印链表和释放链表"),
    ("kCostFigures", "\t  {0}: comparisons {1}{5}, node visits {2}{6}, nodes allocated {3}{7}, released {4}{8}; {9}",
     "\t  {0}：比较 {1} 次{5}，访问结点 {2} 次{6}，申请 {3} 个结点{7}，释放 {4} 个结点{8}；{9}"),
    ("kCostOrder", " (O({0}))", "（O({0})）"),
    # Under a part's figures, why a counter grows faster than the part's work.
    ("kCostTheWork", "the work", "工作量"),
    ("kCostSortWork", "its comparisons", "它的比较次数"),
    ("kCostWhyComparisons", "\t  why: comparisons grow as {1}, faster than {3} ({2}): each locateElem compares the value with the list from its front until it finds it, with all n elements when it is missing",
     "\t  原因：比较次数按 {1} 增长，比{3}（{2}）快：每次 locateElem 都从链表头开始逐个比较，直到找到该值，找不到时要比较全部 n 个元素"),
    ("kCostWhyVisits", "\t  why: node visits grow as {1}, faster than {3} ({2}): each access by position (getElem, setElem, insertElem, deleteElem) walks from the head node to that position, up to n nodes",
     "\t  原因：访问结点次数按 {1} 增长，比{3}（{2}）快：每次按位置访问（getElem、setElem、insertElem、deleteElem）都要从头结点走到该位置，最多走 n 个结点"),
    ("kCostWhyAllocated", "\t  why: nodes allocated grow as {1}, faster than {3} ({2}): each value added to a list gets a node of its own",
     "\t  原因：申请的结点数按 {1} 增长，比{3}（{2}）快：每个加入链表的值都要申请一个结点"),
    ("kCostWhyReleased", "\t  why: nodes released grow as {1}, faster than {3} ({2}): every node a list holds is freed once",
     "\t  原因：释放的结点数按 {1} 增长，比{3}（{2}）快：链表中的每个结点都要释放一次"),
    ("kCostSorting", "sorting", "排序"),
    ("kCostRest", "the rest", "其余"),
    ("kCostAll", "in all", "合计"),
    # What n stands for in the orders of each part.
    ("kOrderSort", "n the length of the list sorted", "n 为被排序链表的长度"),
    ("kOrderTwoLists", "n the length of the main list, the new list as long", "n 为主链表的长度，新链表一样长"),
    ("kOrderSubset", "n the length of the main list, B as long; with a fixed number of picks the comparisons grow as n, the node visits still as n^2",
     "n 为主链表的长度，B 一样长；选取的个数固定时，比较次数按 n 增长，访问结点次数仍按 n^2 增长"),
    ("kOrderWalk", "n the length of the main list", "n 为主链表的长度"),
    ("kOrderRounds", "n the number of people", "n 为人数"),
    # The entries' own work, in words.
    ("kWorkLookups", "look-ups in the {1}-element main list: {0}", "在 {1} 个元素的主链表中查找 {0} 次"),
    ("kWorkUnion", "look-ups in the new list, which grows as values join it: {0}",
     "在新链表中查找 {0} 次（新链表随追加变长）"),
    ("kWorkMerge", "merge steps, one per value taken: {0}", "归并 {0} 步，每步取一个值"),
    ("kWorkSubset", "picks from the main list: {0}; look-ups: {1}", "从主链表选取 {0} 次，查找 {1} 次"),
    ("kWorkWalk", "steps of the walk: {0}", "扫描走了 {0} 步"),
    ("kWorkSums", "sums of the two ends compared with A: {0}", "两端之和与 A 比较了 {0} 次"),
    ("kWorkTests", "elements tested against the interval: {0}", "检查了 {0} 个元素是否在区间内"),
    ("kWorkRounds", "people taken out of the circle in turn, the last one included: {0}",
     "依次出列 {0} 人（最后一人也算在内）"),
]

# The names of each step text's numbered places, {0} first: a step gives its
# arguments by these names, and the recorder checks them against this list.
LOOK_UP = "value position found"
SORT_PASS = "pass passes exchanges value position"
SORT_COMPARE = "pass passes j first k second"
PAIR = "i left j right sum target"
INTERVAL = "position value lower upper"
ROUND = "round reporting countedFrom removed remaining next"
PARAMS = {
    "kStepTitle": "step phase place count", "kStepTitleOpen": "step phase place",
    "kMore": "count",
    "kBackTo": "name",
    "kRepeatsRemoved": "remaining original", "kRepeatsRemovedOne": "remaining original",
    "kRepeatDelete": "position value kept",
    "kInterFound": LOOK_UP, "kInterMissing": LOOK_UP, "kDiffFound": LOOK_UP, "kDiffFoundLast": LOOK_UP,
    "kDiffMissing": LOOK_UP, "kUnionFound": LOOK_UP, "kUnionMissing": LOOK_UP,
    "kSortStart": "passes", "kSortStartOne": "passes", "kSortStartEmpty": "passes",
    "kSortExchange": SORT_COMPARE, "kSortKeep": SORT_COMPARE,
    "kSortPass": SORT_PASS, "kSortPassOne": SORT_PASS, "kSortPassNone": SORT_PASS, "kSortPassEmpty": SORT_PASS,
    "kMergeFirst": "first i second k", "kMergeSecond": "first i second k",
    "kMergeRestFirst": "value position", "kMergeRestSecond": "value position",
    "kPick": "bound count position value", "kPickStop": "bound count", "kExtraValue": "value",
    "kSubsetYes": LOOK_UP, "kSubsetNo": LOOK_UP, "kSupplementIn": LOOK_UP, "kSupplementOut": LOOK_UP,
    "kPairFound": PAIR, "kPairTooLarge": PAIR, "kPairTooSmall": PAIR,
    "kPairFoundNegative": PAIR, "kPairTooLargeNegative": PAIR, "kPairTooSmallNegative": PAIR,
    "kPairNone": "target", "kPairNoneShort": "target",
    "kInsertPass": "position value inserted", "kInsertHere": "position value inserted",
    "kInsertAtEnd": "inserted position",
    "kIntervalDelete": INTERVAL, "kIntervalDeleteLast": INTERVAL, "kIntervalKeep": INTERVAL,
    "kCircleStart": "people start reporting", "kCircleStartOne": "people start reporting",
    "kCircleStartBackwards": "people start reporting",
    "kRound": ROUND, "kRoundOne": ROUND, "kRoundBackwards": ROUND, "kRoundOneBackwards": ROUND,
    "kWinner": "winner", "kGoneCount": "count",
    "kCostFigures": "label comparisons visits allocated released comparisonsOrder visitsOrder allocatedOrder releasedOrder meaning",
    "kCostOrder": "order",
    "kCostWhyComparisons": "part order workOrder work", "kCostWhyVisits": "part order workOrder work",
    "kCostWhyAllocated": "part order workOrder work", "kCostWhyReleased": "part order workOrder work",
    "kWorkLookups": "lookups length", "kWorkUnion": "lookups", "kWorkMerge": "steps",
    "kWorkSubset": "picks lookups", "kWorkWalk": "steps", "kWorkSums": "sums", "kWorkTests": "tests", "kWorkRounds": "rounds",
}

MENU_LINE_BYTES = 63


# Each literal piece, quotes included, stays within this many columns, so that
# a line of the header is at most 4 + PIECE_COLUMNS wide.
PIECE_COLUMNS = 100


def escaped(char: str) -> str:
    """One character of a text as it stands in a C++ literal, GBK bytes escaped."""
    if char == "\n":
        return "\\n"
    if char == "\t":
        return "\\t"
    if char in '"\\':
        return "\\" + char
    if 0x20 <= ord(char) < 0x7F:
        return char
    return "".join("\\x%02x" % byte for byte in char.encode("gbk"))


def c_literal_pieces(text: str) -> list:
    """Adjacent C++ string literals that spell the text in GBK: a new piece
    starts where a line would grow too wide, and after a hex escape that a hex
    digit follows (which would otherwise continue the escape)."""
    pieces = []
    current = ""
    after_hex = False
    for char in text:
        part = escaped(char)
        continues_escape = after_hex and part[0] in "0123456789abcdefABCDEF"
        if current and (continues_escape or len(current) + len(part) + 2 > PIECE_COLUMNS):
            pieces.append('"%s"' % current)
            current = ""
        current += part
        after_hex = part.startswith("\\x")
    pieces.append('"%s"' % current)
    return pieces


def write_step_texts(table=None, params_of=None, flag="--steps", what="step mode", namespace="steps::text",
                     all_texts=False, close=True) -> None:
    """A header of steps::Text constants: a table of (name, English,
    Chinese) with the names of their places. English is ASCII, except in a
    table of the program's own words (the entries'), which keep their bytes;
    all_texts adds a list of every text, for the tests; close=False leaves the
    namespace open for more."""
    table = STEP_TEXTS if table is None else table
    params_of = PARAMS if params_of is None else params_of
    print("// Generated by tools/gen_gbk_text.py %s; edit the table there, not this file." % flag)
    print("// The texts of %s: English, and Chinese as GBK (code page 936) bytes." % what)
    print("// The generator lays the file out itself; clang-format leaves it as it is.")
    print("// clang-format off")
    print("#pragma once")
    print()
    print('#include "steps/record/text.h"')
    print()
    print("namespace %s {" % namespace)
    prefix = "" if namespace.startswith("steps::") else "steps::"
    for name, english, chinese in table:
        places = sorted(set(re.findall(r"\{\d\}", english)))
        assert places == sorted(set(re.findall(r"\{\d\}", chinese))), name
        params = params_of.get(name, "").split()
        for place in places:
            assert int(place[1:-1]) < len(params), "%s: %s has no name in the table's places" % (name, place)
        if not all_texts:
            english.encode("ascii")
        if chinese.startswith("\n\t请输入"):
            assert chinese.endswith("："), name
        key = name[1].lower() + name[2:]
        shown = chinese.replace("\n", "\\n").replace("\t", "\\t").rstrip()
        print()
        print("// %s" % shown)
        print("inline constexpr %sText %s = {" % (prefix, name))
        print('    "%s", "%s",' % (key, " ".join(params)))
        print("\n".join("    " + piece for piece in c_literal_pieces(english)) + ",")
        print("\n".join("    " + piece for piece in c_literal_pieces(chinese)) + "};")
    if all_texts:
        print()
        print("// Every text above, for the tests.")
        print("inline constexpr const %sText* kAllTexts[] = {" % prefix)
        for name, _, _ in table:
            print("    &%s," % name)
        print("};")
    if close:
        print()
        print("} // namespace %s" % namespace)
        print("// clang-format on")


def main() -> None:
    if sys.argv[1:] == ["--steps"]:
        write_step_texts()
        return
    print("// Generated by tools/gen_gbk_text.py; edit the table there, not this file.")
    print("// Program texts that hold non-ASCII characters, as GBK (code page 936) bytes.")
    print("// The generator lays the file out itself; clang-format leaves it as it is.")
    print("// clang-format off")
    print("#pragma once")
    print()
    print("namespace gbk {")
    for name, text in TEXTS:
        data = text.encode("gbk")
        if name.startswith("kMenu"):
            assert len(data) == MENU_LINE_BYTES, (name, len(data))
        shown = text.replace("\n", "\\n").replace("\t", "\\t").rstrip()
        print()
        print("// %s" % shown)
        print("inline constexpr char %s[] =" % name)
        print("\n".join("    " + piece for piece in c_literal_pieces(text)) + ";")
    print()
    print("// Every text above, for the tests that check each is GBK.")
    print("inline constexpr const char* kAllTexts[] = {")
    for name, _ in TEXTS:
        print("    %s," % name)
    print("};")
    print()
    print("} // namespace gbk")
    print("// clang-format on")



# ------------------------------------------------------------ growth texts
# The texts of the growth experiment (--grow), English and Chinese side by
# side, written as src/growth/growth_texts.h:
#
#     python3 tools/gen_gbk_text.py --growth > src/growth/growth_texts.h

GROWTH_TEXTS = [
    ("kGrowTitle", "Growth of the counts: entry {0}, seed {1}",
     "计数的增长：第 {0} 项，种子 {1}"),
    ("kGrowLists", "Each list: n values from 0 to 4n - 1, drawn with the seed;",
     "每个链表：n 个 0 到 4n - 1 的值，按种子抽取；"),
    ("kGrowSecond", "the second list as long as the first.", "第二个链表与第一个等长。"),
    ("kGrowInputs1", "The second list is looked up in the main list.",
     "在主链表中查找第二个链表的值。"),
    ("kGrowInputs2", "The second list is taken from the main list.",
     "从主链表中去掉第二个链表的值。"),
    ("kGrowInputs3", "The second list is added to the main list.",
     "把第二个链表并入主链表。"),
    ("kGrowInputs4", "Both lists are sorted and merged.",
     "两个链表排序后归并。"),
    ("kGrowInputs5", "The second list: n values picked from the main list.",
     "第二个链表：从主链表中抽取的 n 个值。"),
    ("kGrowInputs6", "The sum A = {0}, which no pair reaches.",
     "和 A = {0}，没有一对能达到。"),
    ("kGrowInputs7", "The value inserted: {0}, above every element.",
     "插入的值：{0}，大于每个元素。"),
    ("kGrowInputs8", "The interval from {0} to {1}: about half the values.",
     "区间 {0} 到 {1}：约一半的值。"),
    ("kGrowInputs9", "n people, reporting value 5, counting from position 1.",
     "n 只猴子，报数值 5，从位置 1 开始。"),
    ("kGrowSorting", "the sort's share", "排序部分"),
    ("kGrowRest", "the rest", "其余部分"),
    ("kGrowComparisons", "comparisons", "比较次数"),
    ("kGrowVisits", "node visits", "结点访问"),
    ("kGrowAllocated", "nodes allocated", "分配的结点"),
    ("kGrowReleased", "nodes released", "释放的结点"),
    ("kGrowHeading", "{0}, {1}: stated order {2}", "{0}，{1}：所述增长阶 {2}"),
    ("kGrowStaysZero", "0 at every n.", "每个 n 下都是 0。"),
    ("kGrowCount", "count", "计数"),
    ("kGrowFitted", "Fitted exponent over the four largest n: {0}",
     "在最大的四个 n 上拟合的指数：{0}"),
    ("kGrowAxisUp", "log count", "log 计数"),
]


def write_growth_texts() -> None:
    print("// Generated by tools/gen_gbk_text.py --growth; edit the table there, not this file.")
    print("// The texts of the growth experiment: English, and Chinese as GBK (code page 936) bytes.")
    print("// The generator lays the file out itself; clang-format leaves it as it is.")
    print("// clang-format off")
    print("#pragma once")
    print()
    print("namespace growth::text {")
    print()
    print("struct Text {")
    print("    const char* en;")
    print("    const char* zh;")
    print("};")
    for name, english, chinese in GROWTH_TEXTS:
        english.encode("ascii")
        assert sorted(re.findall(r"\{\d\}", english)) == sorted(re.findall(r"\{\d\}", chinese)), name
        print()
        print("// %s" % chinese)
        print("inline constexpr Text %s = {" % name)
        print("\n".join("    " + piece for piece in c_literal_pieces(english)) + ",")
        print("\n".join("    " + piece for piece in c_literal_pieces(chinese)) + "};")
    print()
    print("} // namespace growth::text")
    print("// clang-format on")


# ------------------------------------------------------------ quiz texts
# The texts of quiz mode (--quiz), English and Chinese side by side, written
# as src/steps/learn/quiz_texts.h with the names of their places in QUIZ_PARAMS:
#
#     python3 tools/gen_gbk_text.py --quiz > src/steps/learn/quiz_texts.h

QUIZ_TEXTS = [
    # Asking and grading.
    ("kQuizQuestion", "\n\tQuestion {0}: ", "\n\t第 {0} 题："),
    ("kQuizChoice", "\t  {0}) {1}", "\t  {0}) {1}"),
    ("kQuizPrompt", "\tYour answer ({0}-{1}) > ", "\t你的答案（{0}-{1}）> "),
    ("kQuizRight", "\n\tRight: {0}) {1}.", "\n\t答对了：{0}) {1}。"),
    ("kQuizWrong", "\n\tNot this time: the answer is {0}) {1}. Why: {2}",
     "\n\t答错了，正确答案是 {0}) {1}。原因：{2}"),
    ("kQuizNoAnswer", "\n\tNo answer (input ended): the answer is {0}) {1}.",
     "\n\t没有回答（输入已结束），正确答案是 {0}) {1}。"),
    ("kQuizScore", "\n\tQuiz: {0} of {1} right.", "\n\t测验：{1} 题答对 {0} 题。"),
    ("kQuizTotal", "\n\tQuiz, all entries run: {0} of {1} right.", "\n\t测验总计：{1} 题答对 {0} 题。"),
    # The questions, one kind per decision the entries make.
    ("kQuizInMain", "Is {0} (position {1} of the new list) in the main list?",
     "{0}（新链表第 {1} 个）在主链表中吗？"),
    ("kQuizInNew", "Is {0} (position {1} of the main list) in the new list?",
     "{0}（主链表第 {1} 个）在新链表中吗？"),
    ("kQuizInMainFromB", "Is {0} (position {1} of B) in the main list?", "{0}（B 的第 {1} 个）在主链表中吗？"),
    ("kQuizInB", "Is {0} (position {1} of the main list) in B?", "{0}（主链表第 {1} 个）在 B 中吗？"),
    ("kQuizDifference", "Look up {0} (position {1} of the new list) in the main list: is {0} deleted from the new list or kept in the difference?",
     "在主链表中查找 {0}（新链表第 {1} 个）：{0} 从新链表中删去，还是留在差集中？"),
    ("kQuizExchanges", "How many exchanges does pass {0} of the bubble sort make ({1})?",
     "冒泡排序第 {0} 趟交换几次（{1}）？"),
    ("kQuizSwap", "Pass {0}: position {1} holds {2}, position {3} holds {4}: are the two exchanged?",
     "第 {0} 趟：第 {1} 个是 {2}，第 {3} 个是 {4}：这两个值交换吗？"),
    ("kQuizMerge", "Which value is appended to the merged list next?", "下一个追加到归并链表的是哪个值？"),
    ("kQuizPair", "Left end {0}, right end {1}, A = {2}: what does the walk do?",
     "左端是 {0}，右端是 {1}，A = {2}：接下来怎么走？"),
    ("kQuizInsert", "Position {0} holds {1}: is {2} inserted here?", "第 {0} 个位置是 {1}：{2} 插在这里吗？"),
    ("kQuizInterval", "Position {0} holds {1}: is it kept or deleted, for the interval [{2}, {3}]?",
     "第 {0} 个位置是 {1}，区间是 [{2}, {3}]：保留还是删去？"),
    ("kQuizLeaves", "Counting {0} from person {1}: who leaves the circle?", "从 {1} 号开始报数，报到 {0}：谁出列？"),
    # The choices.
    ("kQuizYes", "yes", "在"),
    ("kQuizNo", "no", "不在"),
    ("kQuizDeleted", "deleted", "删去"),
    ("kQuizKept", "kept", "保留"),
    ("kQuizFromMain", "{0} from the main list", "主链表的 {0}"),
    ("kQuizFromNew", "{0} from the new list", "新链表的 {0}"),
    ("kQuizLeftMoves", "the left end moves one place right", "左端右移一位"),
    ("kQuizRightMoves", "the right end moves one place left", "右端左移一位"),
    ("kQuizPairFound", "found: the sum is A", "找到了：和正好等于 A"),
    ("kQuizExchanged", "exchanged", "交换"),
    ("kQuizStay", "they stay", "不交换"),
    ("kQuizInsertHere", "inserted here", "插在这里"),
    ("kQuizWalkOn", "the walk moves on", "继续向后找"),
    ("kQuizPerson", "person {0}", "{0} 号"),
    # Why the right choice is right: the work behind it, with its values
    # and the code's condition.
    ("kWhyFound", "{0} is at position {1} of the {2}: locateElem compared it with {3} and stopped at the first equal value.",
     "{0} 在{2}的第 {1} 个位置：locateElem 依次与 {3} 比较，遇到第一个相等的值就停下。"),
    ("kWhyMissing", "{0} is not in the {2}: locateElem compared it with every element ({3}) and found no equal value.",
     "{0} 不在{2}中：locateElem 与每个元素（{3}）都比较过，没有相等的值。"),
    ("kWhyDiffDeleted", "{0} is in the {2} too (position {1}), and a value of both lists has no place in the difference: it is deleted.",
     "{0} 也在{2}中（第 {1} 个），两个链表都有的值不属于差集：删去。"),
    ("kWhyDiffKept", "{0} is not in the {2}: locateElem compared it with every element ({3}), so {0} stays in the difference.",
     "{0} 不在{2}中：locateElem 与每个元素（{3}）都比较过，所以 {0} 留在差集中。"),
    ("kWhyInside", "{2} <= {1} and {1} <= {3}: lower <= tmp && tmp <= upper holds (the bounds belong to the interval), so it is deleted.",
     "{2} <= {1} 且 {1} <= {3}：lower <= tmp && tmp <= upper 成立（区间包括两端），所以删去。"),
    ("kWhyOutside", "{1} lies outside [{2}, {3}]: lower <= tmp && tmp <= upper is false, so it is kept.",
     "{1} 不在 [{2}, {3}] 内：lower <= tmp && tmp <= upper 不成立，所以保留。"),
    ("kWhyExchanged", "{4} < {2}: t2 < t1 holds, so the two values are exchanged and the larger moves on to the right.",
     "{4} < {2}：t2 < t1 成立，两个值交换，较大的值继续右移。"),
    ("kWhyStay", "{4} is not less than {2}: t2 < t1 is false, so they stay (equal neighbours are never exchanged).",
     "{4} 不小于 {2}：t2 < t1 不成立，所以不交换（相等的相邻元素从不交换）。"),
    ("kWhyTakeFirst", "{0} <= {2}: t1 <= t2 holds, so the smaller value, {0} from the main list, is appended (on a tie the main list's comes first).",
     "{0} <= {2}：t1 <= t2 成立，把较小的值，即主链表的 {0}，追加到归并链表（相等时先取主链表的）。"),
    ("kWhyTakeSecond", "{0} > {2}: t1 <= t2 is false, so the smaller value, {2} from the new list, is appended.",
     "{0} > {2}：t1 <= t2 不成立，把较小的值，即新链表的 {2}，追加到归并链表。"),
    ("kWhyLeft", "{1} plus {3} is {4}, less than A = {5}: only a larger left value can raise the sum, so the left end moves right.",
     "{1} 加 {3} 等于 {4}，小于 A = {5}：只有左端换成更大的值和才会变大，所以左端右移。"),
    ("kWhyRight", "{1} plus {3} is {4}, more than A = {5}: only a smaller right value can lower the sum, so the right end moves left.",
     "{1} 加 {3} 等于 {4}，大于 A = {5}：只有右端换成更小的值和才会变小，所以右端左移。"),
    ("kWhyPairFound", "{1} plus {3} is {4}, which is A: the pair is found.", "{1} 加 {3} 等于 {4}，正好是 A：找到了这一对。"),
    ("kWhyHere", "{2} <= {1}: value > elementAt(s, i) is false, so the walk stops at the first element not smaller than {2}, and {2} goes in at position {0}.",
     "{2} <= {1}：value > elementAt(s, i) 不成立，扫描停在第一个不小于 {2} 的元素，把 {2} 插入到第 {0} 个位置。"),
    ("kWhyOn", "{2} > {1}: value > elementAt(s, i) holds, so {2} belongs after it and the walk moves on.",
     "{2} > {1}：value > elementAt(s, i) 成立，{2} 应在它之后，继续向后找。"),
    ("kWhyLeave", "Counting {0} from person {1}, the people still in the circle count in turn: {3}; the last count falls on person {2}, who leaves.",
     "从 {1} 号开始报数，报到 {0}，仍在环中的人依次报数：{3}；最后报数的是 {2} 号，他出列。"),
]

QUIZ_PARAMS = {
    "kQuizQuestion": "number", "kQuizChoice": "letter choice", "kQuizPrompt": "first last",
    "kQuizRight": "letter choice", "kQuizWrong": "letter choice why", "kQuizNoAnswer": "letter choice",
    "kQuizScore": "right asked", "kQuizTotal": "right asked",
    "kQuizInMain": "value position", "kQuizInNew": "value position", "kQuizInMainFromB": "value position",
    "kQuizInB": "value position", "kQuizDifference": "value position", "kQuizExchanges": "pass sorting",
    "kQuizSwap": "pass j first k second",
    "kQuizPair": "left right target", "kQuizInsert": "position value inserted",
    "kQuizInterval": "position value lower upper", "kQuizLeaves": "reporting countedFrom",
    "kQuizFromMain": "first", "kQuizFromNew": "second", "kQuizPerson": "person",
    "kWhyFound": "value found list looked", "kWhyMissing": "value found list looked",
    "kWhyDiffDeleted": "value found list looked", "kWhyDiffKept": "value found list looked",
    "kWhyInside": "position value lower upper", "kWhyOutside": "position value lower upper",
    "kWhyExchanged": "pass j first k second", "kWhyStay": "pass j first k second",
    "kWhyTakeFirst": "first i second k", "kWhyTakeSecond": "first i second k",
    "kWhyLeft": "i left j right sum target", "kWhyRight": "i left j right sum target",
    "kWhyPairFound": "i left j right sum target",
    "kWhyHere": "position value inserted", "kWhyOn": "position value inserted",
    "kWhyLeave": "reporting countedFrom removed counted",
}


# ------------------------------------------------------------ practice texts
# The texts of practice mode (--practice), English and Chinese side by side:
# its asking and grading, what a wrong move did, the words of the moves (what
# the code does next, in the program's words and the code's own statement)
# and the one table of named misconceptions. Written as
# src/steps/learn/practice_texts.h:
#
#     python3 tools/gen_gbk_text.py --practice > src/steps/learn/practice_texts.h

PRACTICE_TEXTS = [
    # Asking and grading.
    ("kPracticeMove", "\n\tMove {0}: ", "\n\t第 {0} 次操作："),
    ("kPracticeTry", "\n\tMove {0}, try {1} of {2}: ", "\n\t第 {0} 次操作，第 {1} 次尝试（共 {2} 次）："),
    ("kPracticeYourMove", "\tYour move:", "\t你的操作："),
    ("kPracticeRight", "\n\tRight: {0}) {1}.", "\n\t做对了：{0}) {1}。"),
    ("kPracticeChosen", "\n\tWrong: {0}) {1}", "\n\t做错了：{0}) {1}"),
    ("kPracticeMistake", "\t  Why it is wrong, {0} ({1}): {2}", "\t  错在{0}（{1}）：{2}"),
    ("kPracticeFixed", "\tThe right move, made now: {0}) {1}.", "\t现在执行正确的操作：{0}) {1}。"),
    ("kPracticeUndone", "\tUndone: the lists are as they were. Try again.", "\t已撤销：链表恢复原样。请再试一次。"),
    ("kPracticeNoAnswer", "\n\tNo move (input ended): the right move, made now: {0}) {1}.",
     "\n\t没有操作（输入已结束），现在执行正确的操作：{0}) {1}。"),
    ("kPracticeScore", "\n\tPractice: {0} of {1} moves right at the first try; {2} fixed.",
     "\n\t练习：{1} 次操作中一次做对 {0} 次；由程序代做 {2} 次。"),
    ("kPracticeMet", "\tMistakes met: {0}.", "\t遇到的错误：{0}。"),
    # A run without a move to make says so.
    ("kPracticeNoMoves", "\n\tPractice: this run had no move to make.", "\n\t练习：这次运行没有需要你做的操作。"),
    ("kPracticeTotal", "\n\tPractice, all entries run: {0} of {1} moves right at the first try; {2} fixed.",
     "\n\t练习总计：{1} 次操作中一次做对 {0} 次；由程序代做 {2} 次。"),
    # What a wrong move did, in numbers.
    ("kLeakedOne", "{0} is no longer reachable but not freed: 1 node leaked.",
     "{0} 已无法访问却没有释放：泄漏 1 个结点。"),
    ("kLeakedMany", "{0} are no longer reachable but not freed: {1} nodes leaked.",
     "{0} 已无法访问却没有释放：泄漏 {1} 个结点。"),
    ("kLostOne", "{0} can no longer be reached from head, and nothing frees it: 1 node lost.",
     "从 head 出发再也到不了 {0}，也没有释放它：丢失 1 个结点。"),
    ("kLostMany", "{0} can no longer be reached from head, and nothing frees them: {1} nodes lost.",
     "从 head 出发再也到不了 {0}，也没有释放它们：丢失 {1} 个结点。"),
    ("kReadFreed", "removed->next was read from freed memory (undefined behaviour): the chain is cut after {0}.",
     "removed->next 是从已释放的内存中读出的（未定义行为）：链在 {0} 之后断了。"),
    ("kPointsAtItself", "{0} now points at itself: a walk along the list goes round it for ever.",
     "{0} 现在指向它自己：沿链表走下去会永远绕着它转。"),
    ("kTailBehind", "tail still points at {0}: the next append links after {0} and cuts {1} off.",
     "tail 仍指向 {0}：下一次追加会接在 {0} 之后，把 {1} 甩掉。"),
    ("kTailOffChain", "tail points at {0}, which no node links to: what is appended after it is lost too.",
     "tail 指向 {0}，但没有结点链接到它：之后追加的结点也会丢失。"),
    ("kPassedOver", "{0} in the {1} is passed over: nothing ever deals with it.",
     "{1}中的 {0} 被跳过了，再也不会被处理。"),
    ("kLoops", "Nothing changes, and the loop comes back to the same test: it never ends.",
     "什么都没变，循环又回到同一个判断：永远不会结束。"),
    ("kStopsShort", "It stops here: {0} in the {1} are never dealt with ({2} values).",
     "到此停止：{1}中的 {0} 再也不会被处理（{2} 个值）。"),
    ("kStopsShortOne", "It stops here: {0} in the {1} is never dealt with (1 value).",
     "到此停止：{1}中的 {0} 再也不会被处理（1 个值）。"),
    ("kLacks", "Unlike the right move, the {0} now lacks {1}.", "与正确的操作不同，{0}现在少了 {1}。"),
    ("kHoldsToo", "Unlike the right move, the {0} now holds {1} too.", "与正确的操作不同，{0}现在多了 {1}。"),
    # A value linked in where the ascending list no longer ascends.
    ("kNoLongerAscending", "The {0} is no longer ascending: {1} now stands before {2}.",
     "{0}不再是升序的：{1} 现在排在 {2} 前面。"),
    ("kOrderDiffers", "Unlike the right move, the {0} now reads {1}, not {2}.",
     "与正确的操作不同，{0}现在是 {1}，而不是 {2}。"),
    ("kOtherLeaves", "Person {0} leaves the circle, not person {1}.", "出列的是 {0} 号，而不是 {1} 号。"),
    ("kPointerMoved", "{0} points at {1}, where the right move leaves it at {2}.",
     "{0} 指向 {1}，而正确的操作让它指向 {2}。"),
    ("kWastedWrites", "{0} writes, and not one value changes.", "写了 {0} 次，没有一个值改变。"),
    ("kHeadNode", "the head node", "头结点"),
    ("kNothing", "nothing (NULL)", "空（NULL）"),
    ("kFreedEnd", "(freed memory)", "（已释放的内存）"),
    # The moves: what the code does next, in the program's words, then the
    # code's own statement.
    ("kMoveUnlinkFree", "unlink and free the node at {0}: predecessor->next = removed->next; delete removed",
     "摘下并释放 {0} 处的结点：predecessor->next = removed->next; delete removed"),
    ("kMoveUnlinkFreeOn", "unlink and free it, then move on: predecessor->next = removed->next; delete removed; ++{0}",
     "摘下并释放它，再后移：predecessor->next = removed->next; delete removed; ++{0}"),
    ("kMoveUnlinkOnly", "unlink it only: predecessor->next = removed->next",
     "只摘下它：predecessor->next = removed->next"),
    ("kMoveFreeFirst", "free it, then unlink it: delete removed; predecessor->next = removed->next",
     "先释放再摘下：delete removed; predecessor->next = removed->next"),
    ("kMoveOn", "move on: ++{0}", "后移：++{0}"),
    ("kMoveAgain", "test it again: {0} stays", "再检查一次：{0} 不变"),
    ("kMoveAppend", "append {0} to the {1}: tail->next = node; tail = node",
     "把 {0} 追加到{1}：tail->next = node; tail = node"),
    ("kMoveAppendTailOnly", "append {0} to the {1} by moving tail only: tail = node",
     "只移动 tail 来把 {0} 追加到{1}：tail = node"),
    ("kMoveAppendLinkOnly", "append {0} to the {1} by linking only: tail->next = node",
     "只链接来把 {0} 追加到{1}：tail->next = node"),
    ("kMoveInsert", "link {0} in at i: node->next = predecessor->next; predecessor->next = node",
     "把 {0} 链入第 i 个位置：node->next = predecessor->next; predecessor->next = node"),
    ("kMoveInsertLinkFirst", "link {0} in at i, predecessor first: predecessor->next = node; node->next = predecessor->next",
     "先改前驱，把 {0} 链入第 i 个位置：predecessor->next = node; node->next = predecessor->next"),
    ("kMoveExchange", "exchange them: s.setElem(t2, j); s.setElem(t1, j + 1)",
     "交换：s.setElem(t2, j); s.setElem(t1, j + 1)"),
    ("kMoveExchangeOverwriting", "exchange them through the list: s.setElem(t2, j); s.getElem(t1, j); s.setElem(t1, j + 1)",
     "借链表交换：s.setElem(t2, j); s.getElem(t1, j); s.setElem(t1, j + 1)"),
    ("kMoveTakeFirst", "append {0} from the main list: merged.appendElem(t1); ++i",
     "追加主链表的 {0}：merged.appendElem(t1); ++i"),
    ("kMoveTakeSecond", "append {0} from the new list: merged.appendElem(t2); ++k",
     "追加新链表的 {0}：merged.appendElem(t2); ++k"),
    ("kMoveTakeFirstAndStop", "append {0} from the main list, and the merge is over: merged.appendElem(t1); return true",
     "追加主链表的 {0}，归并到此结束：merged.appendElem(t1); return true"),
    ("kMoveTakeSecondAndStop", "append {0} from the new list, and the merge is over: merged.appendElem(t2); return true",
     "追加新链表的 {0}，归并到此结束：merged.appendElem(t2); return true"),
    ("kMoveTakeFirstMovingBoth", "append {0} from the main list, and move both on: merged.appendElem(t1); ++i; ++k",
     "追加主链表的 {0}，两边都后移：merged.appendElem(t1); ++i; ++k"),
    # Moves offered at every step of their decision, so that which moves
    # stand there never tells the right one: the merge's moving both on from
    # either side, and who leaves the circle, the statements the same for all.
    ("kMoveTakeSecondMovingBoth", "append {0} from the new list, and move both on: merged.appendElem(t2); ++i; ++k",
     "追加新链表的 {0}，两边都后移：merged.appendElem(t2); ++i; ++k"),
    ("kMoveLeaveWho", "person {0} leaves: L1.deleteElem(temp, s); L1.appendElem(temp)",
     "{0} 号出列：L1.deleteElem(temp, s); L1.appendElem(temp)"),
    ("kMoveLeftEnd", "move the left end right: ++i", "左端右移：++i"),
    ("kMoveRightEnd", "move the right end left: --j", "右端左移：--j"),
    ("kMoveBothEnds", "move both ends: ++i; --j", "两端同时移动：++i; --j"),
    ("kMovePairFound", "stop, the pair is found: return true", "停下，找到了这一对：return true"),
    ("kMoveNotSubset", "stop, B is not a subset: return false", "停下，B 不是子集：return false"),
    ("kMoveSubsetNow", "stop, B is a subset: return true", "停下，B 是子集：return true"),
    ("kMoveLeave", "count {0} from person {1}, and person {2} leaves: L1.deleteElem(temp, s); L1.appendElem(temp)",
     "从 {1} 号开始报数到 {0}，{2} 号出列：L1.deleteElem(temp, s); L1.appendElem(temp)"),
    ("kMoveLeaveUnlinkOnly", "unlink the person the count ends at, without freeing: predecessor->next = removed->next; L1.appendElem(temp)",
     "摘下报数停在的那个人，但不释放：predecessor->next = removed->next; L1.appendElem(temp)"),
]

PRACTICE_PARAMS = {
    "kPracticeMove": "number", "kPracticeTry": "number try tries", "kPracticeRight": "letter move",
    "kPracticeChosen": "letter move", "kPracticeMistake": "name id why", "kPracticeFixed": "letter move",
    "kPracticeNoAnswer": "letter move", "kPracticeScore": "right asked fixed", "kPracticeMet": "names",
    "kPracticeTotal": "right asked fixed",
    "kLeakedOne": "values", "kLeakedMany": "values count", "kLostOne": "values", "kLostMany": "values count",
    "kReadFreed": "node", "kPointsAtItself": "value", "kTailBehind": "node value", "kTailOffChain": "value",
    "kStopsShort": "values list count", "kStopsShortOne": "values list", "kLacks": "list values",
    "kHoldsToo": "list values", "kNoLongerAscending": "list value next", "kOrderDiffers": "list values right", "kPointerMoved": "pointer node right",
    "kWastedWrites": "count", "kOtherLeaves": "leaving right", "kPassedOver": "value list",
    "kMoveUnlinkFree": "pointer", "kMoveUnlinkFreeOn": "pointer", "kMoveOn": "pointer", "kMoveAgain": "pointer",
    "kMoveAppend": "value list", "kMoveAppendTailOnly": "value list", "kMoveAppendLinkOnly": "value list",
    "kMoveInsert": "value", "kMoveInsertLinkFirst": "value", "kMoveTakeFirst": "value",
    "kMoveTakeSecond": "value", "kMoveTakeFirstAndStop": "value", "kMoveTakeSecondAndStop": "value",
    "kMoveTakeFirstMovingBoth": "value", "kMoveTakeSecondMovingBoth": "value", "kMoveLeaveWho": "leaving",
    "kMoveLeave": "reporting from leaving",
}

# The named misconceptions about linked lists that the wrong moves come from:
# (stable id, name, one-line explanation), each in both languages. The ids
# go to the trace and the class report and stay as they are.
MISCONCEPTIONS = [
    ("skip-after-delete", "moving on after a deletion", "删除后又后移",
     "after a deletion the node that followed moves up to the same position: moving on as well skips it untested.",
     "删除后，后面的结点补到了同一个位置：再后移就把它跳过了，它不会被检查。"),
    ("unlink-without-free", "unlinking without freeing", "只摘下不释放",
     "a node taken out of the chain still holds its memory: without delete removed nothing can reach or free it, and it leaks.",
     "从链上摘下的结点仍占着内存：不执行 delete removed，就再也没有指针能找到并释放它，内存泄漏。"),
    ("free-before-relink", "freeing before relinking", "先释放再重新链接",
     "after delete removed, removed->next is read from freed memory (undefined behaviour): the program may seem to work and usually crashes later, far from the cause, and the link to the rest of the list is gone.",
     "执行 delete removed 之后再读 removed->next，读的是已释放的内存（未定义行为）：程序可能看似正常，通常在后面离错误很远的地方崩溃，通往链表其余部分的链接也丢失了。"),
    ("link-order-lost-rest", "setting the predecessor's link first", "先改前驱的链接",
     "after predecessor->next = node, node->next = predecessor->next makes the node point at itself and the rest is lost: set node->next first.",
     "先执行 predecessor->next = node，再执行 node->next = predecessor->next，新结点就指向了自己，其余结点丢失：应先设置 node->next。"),
    ("merge-takes-larger", "taking the larger value", "取较大的值",
     "an ascending merge appends the smaller of the two values at hand each time: the larger one waits.",
     "升序归并每次追加两个当前值中较小的那个：较大的要等一等。"),
    ("merge-drops-equal", "moving both on at equal values", "相等时两边都后移",
     "a merge keeps every value of both lists: of two equal values one is appended and the other waits for the next step; moving both on drops it.",
     "归并要保留两个链表的每个值：两个值相等时先追加一个，另一个等下一步；两边都后移就把它丢掉了。"),
    ("merge-stops-early", "stopping when one list ends", "一个链表取完就停止",
     "when one list is used up, the values left in the other still belong to the merged list: they are appended after the loop.",
     "一个链表取完后，另一个链表剩下的值仍属于归并结果：循环结束后要把它们追加上去。"),
    ("bound-exclusive", "a bound taken as exclusive", "把区间端点当作不包含",
     "lower <= tmp && tmp <= upper: the bounds belong to the interval, so a value equal to a bound is deleted too.",
     "条件是 lower <= tmp && tmp <= upper：区间包括两端，等于端点的值也要删去。"),
    ("count-from-removed", "counting from the person who just left", "从刚出列的人开始报数",
     "the one who left is out of the circle: the next count starts at the person after them.",
     "出列的人已经不在圈中：下一轮从他后面的人开始报数。"),
    ("count-one-short", "counting to m - 1", "只报到 m - 1",
     "the person who says m leaves: stopping one count early removes the person before them.",
     "报到 m 的人出列：少报一个，出列的就成了他前面的人。"),
    ("count-one-over", "counting to m + 1", "报到 m + 1",
     "the person who says m leaves, not the one after them.",
     "报到 m 的人出列，而不是他后面的人。"),
    ("exchange-equal", "exchanging equal neighbours", "交换相等的相邻元素",
     "the sort exchanges only when t2 < t1: equal neighbours stay, so equal values keep their order and no write is wasted.",
     "只有 t2 < t1 时才交换：相等的相邻元素不动，相等的值保持原来的先后次序，也不白写。"),
    ("exchange-inverted", "the comparison read backwards", "比较方向弄反",
     "bubble sort exchanges when the right value is smaller (t2 < t1): exchanging when it is larger sorts the list in descending order.",
     "冒泡排序在右边的值较小（t2 < t1）时交换：右边较大时交换，就排成了降序。"),
    ("swap-overwrites", "exchanging without keeping a value", "交换时没有保存原值",
     "after s.setElem(t2, j) position j holds t2, so s.getElem(t1, j) reads t2 back into t1: both positions end up holding t2 and the old value is lost. Write t1, read before the exchange, to position j + 1.",
     "s.setElem(t2, j) 覆盖了第 j 个位置，所以第 j + 1 个要写保存在 t1 中的值：从链表中再读回来的是 t2，原来的值就丢了。"),
    ("interval-inverted", "keeping what the interval holds", "把区间内外弄反",
     "the walk deletes the elements inside [lower, upper], where lower <= tmp && tmp <= upper holds, and keeps those outside.",
     "扫描删去区间 [lower, upper] 内（lower <= tmp && tmp <= upper 成立）的元素，保留区间外的元素。"),
    ("or-for-and", "either bound for both", "用“或”代替“且”",
     "a value is inside only when lower <= tmp && tmp <= upper: with || every value passes one of the two tests and would be deleted.",
     "只有 lower <= tmp && tmp <= upper 时值才在区间内：改用 || 的话，每个值都至少满足一个条件，都会被删去。"),
    ("no-advance", "not moving on", "没有后移",
     "without the statement that moves on, the loop comes back to the same element with nothing changed: it never ends.",
     "没有后移的语句，循环回到同一个元素，什么都没变：永远不会结束。"),
    ("zero-is-a-position", "0 taken for a position", "把 0 当作位置",
     "locateElem counts positions from 1 and returns 0 when the value is missing: 0 means not found.",
     "locateElem 的位置从 1 开始，找不到时返回 0：0 表示没有找到。"),
    ("tail-not-moved", "appending without moving tail", "追加后没有移动 tail",
     "after tail->next = node, tail = node must follow: else the next append links after the old tail and cuts the new node off.",
     "tail->next = node 之后还要 tail = node：否则下一次追加会接在旧的尾结点后面，把这个新结点甩掉。"),
    ("append-unlinked", "moving tail without linking", "只移动 tail 不链接",
     "tail = node alone leaves the last node's next NULL: no node links to the new one, so it and all appended after it are lost.",
     "只执行 tail = node，原来最后一个结点的 next 仍是 NULL：没有结点指向新结点，它和之后追加的结点都丢失了。"),
    ("wrong-end-moves", "moving the wrong end", "移错了端",
     "in an ascending list a sum below A needs a larger value (++i), a sum above A a smaller one (--j): moving the other end gives up a value that may still be in the pair.",
     "在升序链表中，和小于 A 要换更大的值（++i），大于 A 要换更小的值（--j）：移动另一端会放弃一个可能属于答案的值。"),
    ("found-read-as-missing", "a position taken for not found", "把找到的位置当成没找到",
     "locateElem returns the value's position, counted from 1, when it finds it, and 0 only when it does not: any other result means found.",
     "locateElem 找到时返回该值的位置（从 1 数起），找不到才返回 0：返回值不是 0 就是找到了。"),
    ("sum-not-equal", "stopping at a sum that is not A", "和不等于 A 就停下",
     "the pair is found only when the two ends add up to A exactly: at any other sum one end moves and the walk goes on.",
     "只有两端之和恰好等于 A 才算找到：和不等于 A 时要移动一端，继续扫描。"),
    ("found-passed-by", "passing the pair by", "找到了还继续走",
     "a sum equal to A is the pair asked for: the walk stops there, and moving on passes it by.",
     "和等于 A 就是要找的一对：扫描到此为止，继续移动就错过了它。"),
    ("both-ends-move", "moving both ends at once", "两端同时移动",
     "each comparison rules out one value only, the one at the end that moves: moving both ends skips pairs never tested.",
     "每次比较只能排除一个值，即要移动那一端的值：两端同时移动会跳过没有比较过的组合。"),
    ("insert-breaks-order", "inserting at the wrong place", "插错了位置",
     "the value goes in before the first element not smaller than it (the walk moves on while value > elementAt(s, i)): anywhere else the list is no longer ascending.",
     "新值要插在第一个不小于它的元素之前（value > elementAt(s, i) 时继续向后找）：插在别处链表就不再升序。"),
    ("set-op-confused", "mixing up the set operations", "弄混了集合运算",
     "each set operation keeps or drops a value by one test, whether the other list holds it: here the test was read the other way, so this value lands on the wrong side.",
     "每种集合运算都按另一个链表是否含有这个值来决定它的去留：这里把判断的结果读反了，这个值就落到了另一边。"),
    ("union-repeats", "appending a value already there", "追加已有的值",
     "a union holds each value once: a value the list already has is not appended again.",
     "并集中每个值只出现一次：链表中已有的值不再追加。"),
    ("walk-past-equal", "walking past an equal value", "越过相等的值",
     "the walk stops at the first element not smaller than the value: value > elementAt(s, i) is false for an equal one, so the value goes in before it.",
     "扫描停在第一个不小于新值的元素处：遇到相等的元素时 value > elementAt(s, i) 不成立，新值就插在它前面。"),
    ("merge-unstable", "taking the new list's value on a tie", "相等时取新链表的值",
     "t1 <= t2 takes the main list's value on a tie, so that equal values keep the order of their lists (a stable merge).",
     "t1 <= t2 在相等时取主链表的值，这样相等的值保持它们在各自链表中的先后（稳定的归并）。"),
    ("any-for-all", "one value found taken for all", "找到一个就当全部",
     "B is a subset only when every value of B is in the main list: one value found proves nothing about the rest.",
     "只有 B 的每个值都在主链表中，B 才是子集：找到一个值说明不了其余的值。"),
]


def write_practice_texts() -> None:
    write_step_texts(PRACTICE_TEXTS, PRACTICE_PARAMS, "--practice", "practice mode", close=False)
    print()
    print("// The named misconceptions: their stable ids, names and explanations.")
    print("struct Misconception {")
    print("    const char* id;")
    print("    Text name;")
    print("    Text why;")
    print("};")
    print()
    print("inline constexpr Misconception kMisconceptions[] = {")
    ids = set()
    for mid, name_en, name_zh, why_en, why_zh in MISCONCEPTIONS:
        assert re.fullmatch(r"[a-z]+(-[a-z]+)*", mid) and mid not in ids, mid
        ids.add(mid)
        for text in (name_en, why_en):
            text.encode("ascii")
        key = "".join(part.capitalize() for part in mid.split("-"))
        print("    // %s：%s" % (name_zh, why_zh))
        print('    {"%s",' % mid)
        print('     {"misconception%s", "",' % key)
        print("\n".join("      " + piece for piece in c_literal_pieces(name_en)) + ",")
        print("\n".join("      " + piece for piece in c_literal_pieces(name_zh)) + "},")
        print('     {"why%s", "",' % key)
        print("\n".join("      " + piece for piece in c_literal_pieces(why_en)) + ",")
        print("\n".join("      " + piece for piece in c_literal_pieces(why_zh)) + "}},")
    print("};")
    print()
    print("} // namespace steps::text")
    print("// clang-format on")


# ------------------------------------------------------------ lessons
# The lesson before an entry's first step in quiz and practice modes, in the
# menu's language: what the algorithm computes, its idea, the loop's
# invariant, its cost and why. One text per entry, its lines each beginning
# with a tab. Written as src/steps/learn/lesson_texts.h:
#
#     python3 tools/gen_gbk_text.py --lessons > src/steps/learn/lesson_texts.h

LESSON_TEXTS = [
    ("kLessonIntersection",
     "\n\tBefore the steps: the intersection."
     "\n\t  What: the values that both lists hold, each once."
     "\n\t  Idea: the new list first loses its repeats; then p walks it, and each value is looked up in"
     " the main list (locateElem); a value found is appended to the intersection."
     "\n\t  Invariant: before p, every value of the new list that the main list holds is in the"
     " intersection, and nothing else is."
     "\n\t  Cost: about n x m comparisons (n, m the lengths): each of the m look-ups may walk all n values.",
     "\n\t开始之前：交集。"
     "\n\t  求什么：两个链表都有的值，每个只出现一次。"
     "\n\t  思路：先删去新链表中的重复值；然后 p 扫描新链表，每个值都到主链表中查找（locateElem），找到的值追加到交集。"
     "\n\t  不变式：p 之前新链表中主链表也有的值都已在交集中，交集中也没有别的值。"
     "\n\t  开销：约 n × m 次比较（n、m 为两个链表的长度）：m 次查找，每次最多走完 n 个值。"),
    ("kLessonDifference",
     "\n\tBefore the steps: the difference."
     "\n\t  What: the new list's values that the main list lacks."
     "\n\t  Idea: the new list first loses its repeats; then p walks it, and each value is looked up in"
     " the main list; a value found is unlinked and freed (p stays, the next node moves up), a value"
     " missing is kept (++p)."
     "\n\t  Invariant: before p, the new list holds only values that the main list lacks."
     "\n\t  Cost: about n x m comparisons: each of the m look-ups may walk all n values of the main list.",
     "\n\t开始之前：差集。"
     "\n\t  求什么：新链表中主链表没有的值。"
     "\n\t  思路：先删去新链表中的重复值；然后 p 扫描新链表，每个值都到主链表中查找；找到的值摘下并释放（p 不动，后面的结点补上来），找不到的保留（++p）。"
     "\n\t  不变式：p 之前的新链表只含主链表没有的值。"
     "\n\t  开销：约 n × m 次比较：m 次查找，每次最多走完主链表的 n 个值。"),
    ("kLessonUnion",
     "\n\tBefore the steps: the union."
     "\n\t  What: every value of either list, each once, gathered in the new list."
     "\n\t  Idea: the new list first loses its repeats; then p walks the main list, and each value is"
     " looked up in the new list; a value missing is appended to it."
     "\n\t  Invariant: every value of the main list before p is in the new list, once."
     "\n\t  Cost: about n x m comparisons or more: each of the n look-ups walks the new list, which grows.",
     "\n\t开始之前：并集。"
     "\n\t  求什么：两个链表中的所有值，每个只出现一次，收集在新链表中。"
     "\n\t  思路：先删去新链表中的重复值；然后 p 扫描主链表，每个值都到新链表中查找，找不到就追加进去。"
     "\n\t  不变式：主链表中 p 之前的每个值都在新链表中，且只出现一次。"
     "\n\t  开销：约 n × m 次比较或更多：n 次查找，每次都走一遍不断变长的新链表。"),
    ("kLessonMerge",
     "\n\tBefore the steps: the merge."
     "\n\t  What: one ascending list of all the values of both lists."
     "\n\t  Idea: both lists are sorted first (bubble sort: neighbours exchanged while the right one is"
     " smaller); then i and k walk them, and the smaller of the two values at hand is appended (the main"
     " list's on a tie); when one list ends, the rest of the other follows."
     "\n\t  Invariant: the merged list holds the values before i and before k, ascending."
     "\n\t  Cost: the sorts n^2 comparisons; the merge at most n + m - 1, one per value appended.",
     "\n\t开始之前：归并。"
     "\n\t  求什么：把两个链表的所有值合成一个升序链表。"
     "\n\t  思路：先把两个链表都排好序（冒泡排序：右边的值较小就交换相邻元素）；然后 i、k 分别扫描两个链表，每次追加两个当前值中较小的那个（相等时取主链表的）；一个链表取完后，把另一个剩下的值接上。"
     "\n\t  不变式：归并链表按升序含有 i 之前和 k 之前的所有值。"
     "\n\t  开销：排序约 n^2 次比较；归并最多 n + m - 1 次，每追加一个值比较一次。"),
    ("kLessonSubset",
     "\n\tBefore the steps: subset and supplement."
     "\n\t  What: whether every value of B is in the main list, and the main list's values that B lacks."
     "\n\t  Idea: p walks B and looks each value up in the main list; one value missing ends the test:"
     " B is not a subset. Then p walks the main list, and each value B lacks is appended to the supplement."
     "\n\t  Invariant: every value of B before p is in the main list."
     "\n\t  Cost: about n x m comparisons: each look-up may walk the whole other list.",
     "\n\t开始之前：子集与补集。"
     "\n\t  求什么：B 的每个值是否都在主链表中，以及主链表中 B 没有的值。"
     "\n\t  思路：p 扫描 B，每个值都到主链表中查找；只要有一个找不到，判断就结束：B 不是子集。然后 p 扫描主链表，B 没有的值追加到补集。"
     "\n\t  不变式：B 中 p 之前的每个值都在主链表中。"
     "\n\t  开销：约 n × m 次比较：每次查找最多走完另一个链表。"),
    ("kLessonPairSum",
     "\n\tBefore the steps: two values that add up to A."
     "\n\t  What: a pair of values of the list whose sum is exactly A, or that there is none."
     "\n\t  Idea: the list is sorted first; then i starts at the left end and j at the right end: a sum"
     " below A needs a larger value (++i), a sum above A a smaller one (--j), a sum equal to A is the pair."
     "\n\t  Invariant: no value left of i or right of j belongs to a pair that adds up to A."
     "\n\t  Cost: the sort n^2 comparisons; the walk at most n - 1 sums, each moving one end.",
     "\n\t开始之前：和为 A 的两个数。"
     "\n\t  求什么：链表中和恰好为 A 的一对值，或者说明没有。"
     "\n\t  思路：先给链表排序；然后 i 从左端、j 从右端开始：和小于 A 就需要更大的值（++i），和大于 A 就需要更小的值（--j），和等于 A 就找到了。"
     "\n\t  不变式：i 左边和 j 右边的值都不属于和为 A 的一对。"
     "\n\t  开销：排序约 n^2 次比较；扫描最多算 n - 1 次和，每次移动一端。"),
    ("kLessonInsertion",
     "\n\tBefore the steps: inserting into an ascending list."
     "\n\t  What: the list with the new value in the place that keeps it ascending."
     "\n\t  Idea: the list is sorted first; then i walks it while the value is larger than the element"
     " at i, and the value is linked in before the first element not smaller (node->next first, then"
     " the predecessor's link)."
     "\n\t  Invariant: every element before i is smaller than the value."
     "\n\t  Cost: the sort n^2 comparisons; the walk at most n, one per element passed.",
     "\n\t开始之前：在升序链表中插入。"
     "\n\t  求什么：把新值插到使链表保持升序的位置。"
     "\n\t  思路：先给链表排序；然后只要新值大于 i 处的元素，i 就后移；新值链入第一个不小于它的元素之前（先设 node->next，再改前驱的链接）。"
     "\n\t  不变式：i 之前的每个元素都小于新值。"
     "\n\t  开销：排序约 n^2 次比较；扫描最多 n 次，每越过一个元素比较一次。"),
    ("kLessonInterval",
     "\n\tBefore the steps: deleting an interval."
     "\n\t  What: the list without its elements from the lower to the upper bound, both included."
     "\n\t  Idea: i walks the list; an element with lower <= tmp && tmp <= upper is unlinked and freed"
     " (i stays: the next node moves up to its place), any other is kept (++i)."
     "\n\t  Invariant: every element before i lies outside the interval."
     "\n\t  Cost: n comparisons, one per element; reaching each by its position walks from the head,"
     " so the node visits grow as n^2.",
     "\n\t开始之前：删除区间内的元素。"
     "\n\t  求什么：删去链表中从下界到上界（含两端）的元素。"
     "\n\t  思路：i 扫描链表；满足 lower <= tmp && tmp <= upper 的元素摘下并释放（i 不动：后面的结点补到这个位置），其余的保留（++i）。"
     "\n\t  不变式：i 之前的每个元素都在区间之外。"
     "\n\t  开销：n 次比较，每个元素一次；按位置访问每次都从头结点走起，所以访问结点次数按 n^2 增长。"),
    ("kLessonJosephus",
     "\n\tBefore the steps: the circle, as a list."
     "\n\t  Idea: each round counts m people from the one after the person who just left, and the"
     " person counted m leaves: unlinked from the circle (deleteElem) and appended to the order."
     "\n\t  Invariant: positions 1 to i hold the people still standing, in their order round the circle."
     "\n\t  Cost: n rounds; each finds its position by a remainder, then walks to it, so about n^2"
     " node visits.",
     "\n\t开始之前：用链表表示的圆圈。"
     "\n\t  思路：每一轮从刚出列者的下一个人开始报数到 m，报到 m 的人出列：从圈中摘下（deleteElem），追加到出列顺序中。"
     "\n\t  不变式：第 1 到第 i 个位置是仍在圈中的人，按圈上的顺序排列。"
     "\n\t  开销：n 轮；每轮用取余算出位置再走到那里，所以约 n^2 次访问结点。"),
    # The wait after a lesson, at a terminal.
    ("kLessonPrompt", "\tEnter: begin > ", "\t回车：开始 > "),
]


def write_lesson_texts() -> None:
    write_step_texts(LESSON_TEXTS, {}, "--lessons", "the lessons of quiz and practice modes")


# ------------------------------------------------------------ entry texts
# What the menu entries say: their headings, prompts, results and the
# Josephus statement. The English is the program's own (its bytes, typos
# included, as every run without step, quiz or practice mode shows them); the
# Chinese is said in those modes when the menu is Chinese. Each Chinese
# prompt ends with a full-width colon. Written as src/entries/entry_texts.h:
#
#     python3 tools/gen_gbk_text.py --entries > src/entries/entry_texts.h

ENTRY_TEXTS = [
    ("kFirstList", "\n\tThe first Link List is: ", "\n\t第一个链表是："),
    ("kSecondList", "\n\tThe second Link List is: ", "\n\t第二个链表是："),
    ("kIntersectionIs", "\n\tThe intersection Link List is:", "\n\t交集链表是："),
    ("kDifferenceIs", "\n\tThe difference set of the Link Lists is:", "\n\t差集链表是："),
    ("kUnionIs", "\n\tThe union Link List is:", "\n\t并集链表是："),
    ("kFirstAscending", "\n\tThe first ascending Link List is: ", "\n\t第一个升序链表是："),
    ("kSecondAscending", "\n\tThe second ascending Link List is: ", "\n\t第二个升序链表是："),
    ("kMergedIs", "\n\tThe merge ascending Link List is:", "\n\t归并后的升序链表是："),
    ("kNotSubset", "\n\tThe second list is not a subset of the first list.", "\n\t第二个链表不是第一个链表的子集。"),
    ("kIsSubset", "\n\tThe second list is a subset of the first list.", "\n\t第二个链表是第一个链表的子集。"),
    ("kSupplementIs", "\n\tThe supplementary list is:", "\n\t补集链表是："),
    ("kFindTwo", "\n\tFind two Numbers in the list: x plus y, that are exactly equal to A.",
     "\n\t在链表中找两个数 x 和 y，使 x + y 正好等于 A。"),
    ("kAskA", "\n\tPlease input A number:", "\n\t请输入 A："),
    ("kPairIs", "\n\tThere is : {0} + {1} = {2}", "\n\t找到了：{0} + {1} = {2}"),
    ("kNoPair", "\n\tThere is no two numbers in the list add up to：{0}.", "\n\t链表中没有两个数之和等于 {0}。"),
    ("kBeforeInsertion", "\n\tThe list before insertion:", "\n\t插入前的链表："),
    ("kAskValue", "\n\tPlease input a value to insert:", "\n\t请输入要插入的值："),
    ("kAfterInsertion", "\n\tThe list after insertion:", "\n\t插入后的链表："),
    ("kBeforeDeletion", "\n\tThe list before deletion:", "\n\t删除前的链表："),
    ("kAskLower", "\n\tPlease input the lower bound of the interval:", "\n\t请输入区间的下界："),
    ("kAskUpper", "\n\tPlease input the upper bound of the interval:", "\n\t请输入区间的上界："),
    ("kUpperBelowLower", "\n\tThe upper bound must be great that the lower bound.", "\n\t上界不能小于下界。"),
    ("kDeletedCount", "\n\tThere are {0} elements deleted.", "\n\t删去了 {0} 个元素。"),
    ("kAfterDeletion", "\n\tThe list after deletion:", "\n\t删除后的链表："),
    ("kJosephusCircle", "\n\tThere are n people standing in a circle waiting to be executed.",
     "\n\tn 个人围成一圈，等待被处决。"),
    ("kJosephusCount",
     "\nCounting starts at one person of the circle and goes round in one direction."
     "\nAt every step a number of people are passed over and the next one is"
     "\nexecuted. The circle grows smaller with each execution, and the count goes"
     "\non from the person after the one just removed, until a single survivor is"
     "\nleft, who is set free.",
     "\n报数从圈中某个人开始，沿一个方向进行。"
     "\n每一步跳过若干人，处决下一个人。每处决一人，圈子就小一些，"
     "\n报数从刚被处决者的下一个人继续，直到只剩一个人，"
     "\n他被释放。"),
    ("kJosephusTask",
     "\nThe task: for n people, where each step skips k - 1 people and kills the"
     "\nk-th one, find the place in the first circle that survives. Here the"
     "\npeople are numbered from 1 in the direction of the count, k is the"
     "\nreporting value, and the count begins at the position you choose.",
     "\n任务：n 个人，每一步跳过 k - 1 个人、处决第 k 个人，"
     "\n求最初的圈中哪个位置能活下来。这里沿报数方向从 1 开始给人编号，"
     "\nk 是报数值，报数从你选择的位置开始。"),
    ("kTotalRange", "\n\tThe total number must be from 1 to {0}.", "\n\t总人数必须在 1 到 {0} 之间。"),
    ("kAskTotal", "\n\tPlease input the total number of Monkeys(Default 9):", "\n\t请输入猴子的总数（默认 9）："),
    ("kAskReporting", "\n\tPlease input the reporting value(Default 5):", "\n\t请输入报数值（默认 5）："),
    ("kAskStart", "\n\tPlease input the position to start counting(Default 1):",
     "\n\t请输入开始报数的位置（默认 1）："),
    ("kEliminationOrder", "\n\tThe order of elimination is:", "\n\t出列的顺序是："),
    ("kWinnerIs", "\n\tSo No.{0} is the winner.", "\n\t所以 {0} 号是胜者。"),
]

# ------------------------------------------------------------ course texts
# The texts of the course (--summary, the class summary), English and Chinese
# side by side, written as src/course/course_texts.h with the names of their
# places in COURSE_PARAMS:
#
#     python3 tools/gen_gbk_text.py --course > src/course/course_texts.h

COURSE_TEXTS = [
    ("kSummaryTitle", "\n\tClass summary: {0} report files, {1} runs, {2} students",
     "\n\t全班小结：{0} 个报告文件，{1} 次运行，{2} 名学生"),
    ("kSummaryStudents", "\n\tEach student and entry:", "\n\t每名学生、每个菜单项："),
    ("kSummaryEntries", "\n\tEach entry, the class:", "\n\t每个菜单项，全班："),
    ("kSummaryMistakes", "\n\tMisconceptions met, by how many students met them:",
     "\n\t遇到的错误观念，按遇到的学生人数排列："),
    ("kSummaryNoMistakes", "\tNone.", "\t无。"),
    ("kSummaryNoId", "(no id)", "（无学号）"),
    ("kSummaryUnknown", "-", "-"),
    ("kColStudent", "student", "学生"),
    ("kColEntry", "entry", "菜单项"),
    ("kColRuns", "runs", "次数"),
    ("kColRight", "right", "答对"),
    ("kColScore", "score", "得分"),
    ("kColSeconds", "seconds", "用时（秒）"),
    ("kColUnanswered", "unanswered", "未答"),
    ("kColStudents", "students", "学生人数"),
    ("kColMisconception", "misconception", "错误观念"),
    ("kRightOf", "{0} of {1}", "{0}/{1}"),
]

COURSE_PARAMS = {
    "kSummaryTitle": "files runs students", "kRightOf": "right asked",
}


ENTRY_PARAMS = {
    "kPairIs": "first second sum", "kNoPair": "sum", "kDeletedCount": "count", "kTotalRange": "most",
    "kWinnerIs": "winner",
}


# ------------------------------------------------------------ the student's own code
# The texts of --task (the starter files' comments) and --check (the report
# on the student's function), English and Chinese side by side, written as
# src/check/check_texts.h:
#
#     python3 tools/gen_gbk_text.py --check > src/check/check_texts.h
#
# A starter file is UTF-8 whatever the output's encoding: the program turns
# these GBK texts into UTF-8 when it writes one.

CHECK_TEXTS = [
    # The starter file: what the function must do, one worked example, the rules.
    ("kTaskHeading", "Task {0}: write {1} (menu entry {0}).", "任务 {0}：编写 {1}（菜单第 {0} 项）。"),
    ("kTaskExample", "Example:", "例子："),
    ("kTaskRules", "Rules:", "规则："),
    ("kTaskRuleHead",
     "- A list is its head node, which holds no value; head->next is the first element.",
     "- 链表用它的头结点表示，头结点不存放值；head->next 是第一个元素。"),
    ("kTaskRuleNew", "- Allocate nodes with new and free them with delete.",
     "- 用 new 分配结点，用 delete 释放结点。"),
    ("kTaskRuleNoMain", "- Write no main and no input or output: the program calls your function.",
     "- 不要写 main，也不要输入或输出：程序会调用你的函数。"),
    ("kTaskCheckWith", "Check it with: linklist-demo --check={0}", "检查：linklist-demo --check={0}"),
    ("kTask1What",
     "Return a new list (its own head node) holding, once each, the values of b\n"
     "that also occur in a, in the order they first appear in b. a and b stay as\n"
     "they are.",
     "返回一个新链表（有自己的头结点），按 b 中第一次出现的顺序，\n"
     "每个值只放一次，存放 b 中也出现在 a 里的值。a 和 b 保持不变。"),
    ("kTask1Example", "a: 3 -> 5 -> 7, b: 7 -> 2 -> 7 -> 3 gives 7 -> 3",
     "a：3 -> 5 -> 7，b：7 -> 2 -> 7 -> 3，结果 7 -> 3"),
    ("kTask2What",
     "Return a new list (its own head node) holding, once each, the values of b\n"
     "that do not occur in a, in the order they first appear in b. a and b stay\n"
     "as they are.",
     "返回一个新链表（有自己的头结点），按 b 中第一次出现的顺序，\n"
     "每个值只放一次，存放 b 中不出现在 a 里的值。a 和 b 保持不变。"),
    ("kTask2Example", "a: 3 -> 5 -> 7, b: 7 -> 2 -> 2 -> 4 gives 2 -> 4",
     "a：3 -> 5 -> 7，b：7 -> 2 -> 2 -> 4，结果 2 -> 4"),
    ("kTask3What",
     "Return a new list (its own head node): the values of b once each, in the\n"
     "order they first appear in b, then the values of a that b lacks, once each,\n"
     "in the order they first appear in a. a and b stay as they are.",
     "返回一个新链表（有自己的头结点）：先按 b 中第一次出现的顺序放 b 的值，\n"
     "每个值一次；再按 a 中第一次出现的顺序放 b 中没有的 a 的值，每个值一次。\n"
     "a 和 b 保持不变。"),
    ("kTask3Example", "a: 3 -> 5 -> 3, b: 5 -> 1 -> 5 gives 5 -> 1 -> 3",
     "a：3 -> 5 -> 3，b：5 -> 1 -> 5，结果 5 -> 1 -> 3"),
    ("kTask4What",
     "a and b are ascending. Return a new ascending list (its own head node) of\n"
     "every value of both, equal values from a first. a and b stay as they are.",
     "a 和 b 都是升序的。返回一个新的升序链表（有自己的头结点），\n"
     "包含两者的全部值，相等的值 a 的在前。a 和 b 保持不变。"),
    ("kTask4Example", "a: 1 -> 4 -> 6, b: 2 -> 4 gives 1 -> 2 -> 4 -> 4 -> 6",
     "a：1 -> 4 -> 6，b：2 -> 4，结果 1 -> 2 -> 4 -> 4 -> 6"),
    ("kTask5What",
     "Return true when every value of b occurs in a. Set supplement to a new list\n"
     "(its own head node) of the values of a that b lacks, in the order of a.\n"
     "a and b stay as they are.",
     "当 b 的每个值都出现在 a 中时返回 true。把 supplement 设为一个新链表\n"
     "（有自己的头结点），按 a 的顺序存放 b 中没有的 a 的值。a 和 b 保持不变。"),
    ("kTask5Example", "a: 1 -> 2 -> 3, b: 3 -> 1 gives true, supplement 2",
     "a：1 -> 2 -> 3，b：3 -> 1，结果 true，补集 2"),
    ("kTask6What",
     "The list is ascending. Find two of its nodes, x before y, with\n"
     "x + y == target: walk x from the front and y from the back, moving x on\n"
     "when the sum is too small and y back when it is too large. Return true and\n"
     "set x and y when there are such nodes, else return false. Add in 64 bits.",
     "链表是升序的。找两个结点 x 在 y 之前，使 x + y == target：\n"
     "x 从前往后走，y 从后往前走，和太小就让 x 前进，太大就让 y 后退。\n"
     "找到时返回 true 并设置 x 和 y，否则返回 false。用 64 位计算和。"),
    ("kTask6Example", "1 -> 3 -> 4 -> 8, target 7 gives true, x 3, y 4",
     "1 -> 3 -> 4 -> 8，target 7，结果 true，x 3，y 4"),
    ("kTask7What",
     "The list after head is ascending. Link one new node holding value in front\n"
     "of the first node whose value is not smaller, so that the list stays\n"
     "ascending (at the end when there is none).",
     "head 之后的链表是升序的。新建一个存放 value 的结点，\n"
     "把它链接到第一个值不小于 value 的结点之前，使链表保持升序\n"
     "（没有这样的结点时放在末尾）。"),
    ("kTask7Example", "1 -> 4 -> 4 -> 9 with value 4 gives 1 -> 4 (new) -> 4 -> 4 -> 9",
     "1 -> 4 -> 4 -> 9，value 为 4，结果 1 -> 4（新）-> 4 -> 4 -> 9"),
    ("kTask8What",
     "Unlink and free every node with lower <= data && data <= upper (both bounds\n"
     "included; lower <= upper); the other nodes keep their order.",
     "摘下并释放所有满足 lower <= data && data <= upper 的结点\n"
     "（包括两个边界；lower <= upper）；其余结点保持原来的顺序。"),
    ("kTask8Example", "3 -> 8 -> 5 -> 1 -> 6 with lower 3, upper 5 gives 8 -> 1 -> 6",
     "3 -> 8 -> 5 -> 1 -> 6，lower 为 3，upper 为 5，结果 8 -> 1 -> 6"),
    ("kTask9What",
     "n >= 1 people numbered 1 to n stand in a circle. The count starts at person\n"
     "start (1 to n) and the m-th person counted (m >= 1) leaves; the count goes\n"
     "on from the next person. Write into order[0] to order[n-1] who leaves, in\n"
     "order (the last is the winner). Build the circle as a circular list of Node\n"
     "with new, and free every node with delete.",
     "n >= 1 个人，编号 1 到 n，围成一圈。从第 start 个人（1 到 n）开始报数，\n"
     "报到第 m 个（m >= 1）的人出列；再从下一个人接着报数。\n"
     "把出列的人依次写入 order[0] 到 order[n-1]（最后一个是胜者）。\n"
     "用 new 把这圈人建成 Node 的循环链表，并用 delete 释放每个结点。"),
    ("kTask9Example", "n 5, m 2, start 1 gives 2 4 1 5 3 (3 wins)",
     "n 为 5，m 为 2，start 为 1，结果 2 4 1 5 3（3 号是胜者）"),

    # The cases, by name.
    ("kCaseEmpty", "an empty list", "空链表"),
    ("kCaseOneInside", "one node, inside", "一个结点，在区间内"),
    ("kCaseOneOutside", "one node, outside", "一个结点，在区间外"),
    ("kCaseAllInside", "every node inside", "所有结点都在区间内"),
    ("kCaseNoneInside", "no node inside", "没有结点在区间内"),
    ("kCaseEqualBounds", "equal bounds", "上下界相等"),
    ("kCaseOnBounds", "values equal to a bound", "值等于边界"),
    ("kCaseFirstAndLast", "the first and the last node go", "第一个和最后一个结点被删除"),
    ("kCaseNeighbours", "neighbours that both go", "相邻的两个结点都被删除"),
    ("kCaseDuplicates", "duplicates", "重复的值"),
    ("kCaseNegative", "negative values", "负数"),
    ("kCaseOneSmaller", "one node, the value smaller", "一个结点，插入的值更小"),
    ("kCaseOneLarger", "one node, the value larger", "一个结点，插入的值更大"),
    ("kCaseSmallest", "the value goes first", "插入的值放在最前"),
    ("kCaseLargest", "the value goes last", "插入的值放在最后"),
    ("kCaseEqual", "the value equals elements", "插入的值等于已有元素"),
    ("kCaseMiddle", "the value goes in the middle", "插入的值放在中间"),
    ("kCaseOnePerson", "n = 1", "n = 1"),
    ("kCaseCountOne", "m = 1", "m = 1"),
    ("kCaseCountBeyond", "m > n", "m > n"),
    ("kCaseStartLast", "start = n", "start = n"),
    ("kCaseForty", "41 people counting 3", "41 人，报数 3"),
    ("kCaseTwo", "two people", "两个人"),
    ("kCaseSeven", "seven people, from the second", "七个人，从第二个开始"),
    ("kCaseBothEmpty", "both lists empty", "两个链表都为空"),
    ("kCaseFirstEmpty", "a empty", "a 为空"),
    ("kCaseSecondEmpty", "b empty", "b 为空"),
    ("kCaseOneCommon", "values in both", "两个链表都有的值"),
    ("kCaseNoneCommon", "no value in both", "没有共同的值"),
    ("kCaseSameLists", "the same lists", "相同的两个链表"),
    ("kCaseInterleaved", "interleaved values", "交错的值"),
    ("kCaseAllBefore", "every value of a first", "a 的值都更小"),
    ("kCaseEqualValues", "equal values", "相等的值"),
    ("kCaseOneEach", "one node each", "各一个结点"),
    ("kCaseSubset", "a subset", "是子集"),
    ("kCaseNotSubset", "not a subset", "不是子集"),
    ("kCaseOneNode", "one node", "一个结点"),
    ("kCasePairAtEnds", "the pair at both ends", "两个数在两端"),
    ("kCasePairInside", "the pair inside", "两个数在中间"),
    ("kCaseNoPair", "no pair", "没有这样的两个数"),
    ("kCaseHugeSum", "a sum beyond 32 bits", "和超出 32 位"),
    ("kCaseSeeded", "a list drawn with seed {0}", "用种子 {0} 生成的链表"),
    ("kCaseSeededCircle", "a circle drawn with seed {0}", "用种子 {0} 生成的圈"),

    # The input of a case.
    ("kInputTwo", "a {0}, b {1}", "a 为 {0}，b 为 {1}"),
    ("kInput6", "list {0}, target {1}", "链表 {0}，target 为 {1}"),
    ("kInput7", "list {0}, value {1}", "链表 {0}，value 为 {1}"),
    ("kInput8", "list {0}, lower {1}, upper {2}", "链表 {0}，lower 为 {1}，upper 为 {2}"),
    ("kInput9", "n {0}, m {1}, start {2}", "n 为 {0}，m 为 {1}，start 为 {2}"),

    # The report.
    ("kCaseTitle", "\nCase {0} of {1}: {2}", "\n第 {0} 个用例（共 {1} 个）：{2}"),
    ("kRight", "right", "正确"),
    ("kWrong", "wrong", "错误"),
    ("kYours", "yours", "你的"),
    ("kProgramsResult", "program's", "程序的"),
    ("kYourOrder", "your order:    {0}", "你的出列顺序：{0}"),
    ("kProgramsOrder", "program's order: {0}", "程序的出列顺序：{0}"),
    ("kLine", "line {0}", "第 {0} 行"),
    ("kYourCode", "your code", "你的代码"),
    ("kLeaked", "{0} nodes leaked: allocated and never freed, and no longer in the list",
     "{0} 个结点泄漏了：分配了却没有释放，也已不在链表中"),
    ("kLeakedOne", "1 node leaked: allocated and never freed, and no longer in the list",
     "1 个结点泄漏了：分配了却没有释放，也已不在链表中"),
    ("kReadAfterFree", "{0} reads the node that {1} freed", "{0}读了{1}已经释放的结点"),
    ("kNullDereference", "{0}: a NULL pointer is followed (p->data or p->next with p NULL)",
     "{0}：通过空指针 NULL 访问了结点（p 为 NULL 时读 p->data 或 p->next）"),
    ("kCycle", "the list loops back to {0}: its chain never reaches NULL",
     "链表绕回到了 {0}：它的链永远到不了 NULL"),
    ("kListHoldsFreed", "the list still links a node that was freed",
     "链表中还链接着已经释放的结点"),
    ("kListHoldsForeign", "the list links a node that was not allocated with new",
     "链表中链接了不是用 new 分配的结点"),
    ("kDoubleFree", "{0} frees a node that {1} freed already", "{0}释放了{1}已经释放过的结点"),
    ("kEndlessLoop", "case {0} did not end within 2 s; it was at {1}",
     "第 {0} 个用例在 2 秒内没有结束，当时在{1}"),
    ("kOutOfMemory", "case {0} allocated without end and ran out of memory (512 MiB)",
     "第 {0} 个用例不停地分配内存，用完了内存（512 MiB）"),
    ("kAborted", "{0}: the run was aborted (abort, a failed assert or an exception not caught)",
     "{0}：运行被中止（abort、断言失败或没有捕获的异常）"),
    ("kNewProcess", "{0} tries to start a new process, which a checked function may not do",
     "{0}试图启动新进程，被检查的函数不允许这样做"),
    ("kForbiddenCall", "{0} tries to change files, send a signal or use the network, which a checked function may not do",
     "{0}试图修改文件、发送信号或使用网络，被检查的函数不允许这样做"),
    ("kCrashed", "{0}: the run stopped with a fault ({1})", "{0}：运行因错误而停止（{1}）"),
    ("kOutputFlood", "case {0} wrote more than 64 KiB of output and was stopped",
     "第 {0} 个用例输出超过 64 KiB，被停止"),
    ("kWroteOutput", "your function writes output; it should only change the list",
     "你的函数有输出；它只应该修改链表"),
    ("kNotRun", "\nThe last {0} cases were not run: the check took its whole minute.",
     "\n最后 {0} 个用例没有运行：检查已用完一分钟。"),
    ("kScore", "\n{0} of {1} cases right.", "\n{1} 个用例中 {0} 个正确。"),
    ("kAllRight", "Every case is right, and nothing leaked or faulted.", "每个用例都正确，没有泄漏，也没有错误。"),
    ("kCompileError", "\n{0} does not compile. The compiler says:", "\n{0} 无法编译。编译器的信息："),
    ("kOwnMain", "\n{0} has a main of its own: the program's harness owns main and calls your function. Take main out.",
     "\n{0} 有自己的 main：程序的测试框架拥有 main 并调用你的函数。请删去 main。"),
    ("kReadsInput", "\n{0} reads input: your function gets its values as parameters and reads nothing; here its input is empty.",
     "\n{0} 读取输入：你的函数通过参数得到数值，不应读取输入；这里它的输入为空。"),
    ("kChecking", "\nChecking {0}, task {1}: {2}", "\n检查 {0}，任务 {1}：{2}"),
    # The mistake, named.
    ("kMistakeNamed", "\nThe mistake: on every case your results are those of the program's algorithm making it:",
     "\n错在哪里：在每个用例上，你的结果都与程序的算法犯下这个错误时的结果相同："),
    ("kMistakesNamed", "\nThe mistakes: on every case your results are those of the program's algorithm making these {0} together:",
     "\n错在哪里：在每个用例上，你的结果都与程序的算法同时犯下这 {0} 个错误时的结果相同："),
    # Their run, drawn.
    ("kYourRun", "\nYour run of case {0}, line by line:", "\n第 {0} 个用例中你的代码的运行，一行一行："),
    ("kYourStep", "\nStep {0} - line {1}: {2}", "\n第 {0} 步 - 第 {1} 行：{2}"),
    ("kYourList", "your list", "你的链表"),
    ("kLinesBefore", "({0} lines before these are not shown; --steps shows them all)",
     "（前面的 {0} 步没有显示；加 --steps 可以看到全部）"),
    ("kTheyPart", "\nHere your code and the program part: the program {0}; your code {1}.",
     "\n你的代码和程序在这里分开了：程序{0}；你的代码{1}。"),
    ("kDoDelete", "deletes {0}", "删除 {0}"),
    ("kDoInsert", "inserts {0} after {1}", "在 {1} 后面插入 {0}"),
    ("kDoInsertFirst", "inserts {0} first", "把 {0} 插入到最前面"),
    ("kDoFreeLinked", "frees {0} while the list still links it", "释放了 {0}，而链表还链接着它"),
    ("kDoBecome", "makes the list {0}", "把链表变成 {0}"),
    ("kDoEnd", "ends with the list {0}", "结束，链表为 {0}"),
    ("kFreedNodes", "freed, not readable: {0}", "已释放、不能再读：{0}"),
    ("kRunCut", "\nThe run was cut after {0} traced lines.", "\n运行在跟踪了 {0} 行后被截断。"),
    ("kRunStopped", "\nThe run stopped here.", "\n运行在这里停止了。"),
    ("kNoGdb", "\nYour run is not drawn: gdb cannot be run (Debian: apt install gdb).",
     "\n没有画出你的运行：无法运行 gdb（Debian：apt install gdb）。"),
    # The cost, theirs against the program's.
    ("kCostLargest", "\nCost on the largest case (n = {0}): your code moved its pointers to a node {1} times and allocated {2} nodes; the program visited {3} nodes and allocated {4}.",
     "\n最大用例（n = {0}）的代价：你的代码让指针移到结点上 {1} 次，分配了 {2} 个结点；程序访问了 {3} 个结点，分配了 {4} 个。"),
    ("kCostDoubled", "With n = {0}: your code {1} times, the program {2} visits. Your moves grow as {3}, the program's visits as {4}.",
     "n = {0} 时：你的代码 {1} 次，程序访问 {2} 次。你的指针移动按 {3} 增长，程序的访问按 {4} 增长。"),
    ("kCostLinear", "Your pointer walk is linear where the program's access by position is quadratic: it reaches each element by counting from the head.",
     "你的指针遍历是线性的，而程序按位置访问是平方级的：它每次都从头结点数到那个元素。"),
    ("kNoKnownMistake", "\nNo known mistake explains this: your code and the program part first in case {0}.",
     "\n没有已知的错误能解释这个结果：你的代码和程序在第 {0} 个用例第一次出现分歧。"),
]

CHECK_PARAMS = {
    "kTaskHeading": "task function", "kTaskCheckWith": "file",
    "kCaseSeeded": "seed", "kCaseSeededCircle": "seed",
    "kInputTwo": "a b", "kInput6": "list target", "kInput7": "list value", "kInput8": "list lower upper", "kInput9": "n m start",
    "kCaseTitle": "case cases name", "kYourOrder": "order", "kProgramsOrder": "order",
    "kLine": "line", "kLeaked": "count", "kReadAfterFree": "reader freer",
    "kNullDereference": "where", "kCycle": "value", "kDoubleFree": "second first",
    "kEndlessLoop": "case where", "kOutOfMemory": "case", "kAborted": "where", "kNewProcess": "where",
    "kForbiddenCall": "where", "kCrashed": "where signal", "kOutputFlood": "case", "kNotRun": "count",
    "kScore": "right cases", "kCompileError": "file", "kOwnMain": "file", "kReadsInput": "file",
    "kChecking": "file task function", "kMistakesNamed": "count", "kNoKnownMistake": "case",
    "kCostLargest": "n moves allocated visits programAllocated",
    "kCostDoubled": "n moves visits yourOrder programOrder", "kYourRun": "case", "kYourStep": "step line code", "kLinesBefore": "count", "kTheyPart": "program yours",
    "kDoDelete": "value", "kDoInsert": "value after", "kDoInsertFirst": "value", "kDoFreeLinked": "value", "kDoBecome": "list", "kDoEnd": "list", "kFreedNodes": "values", "kRunCut": "count",
}


if __name__ == "__main__":
    if sys.argv[1:] == ["--entries"]:
        write_step_texts(ENTRY_TEXTS, ENTRY_PARAMS, "--entries", "the menu entries (the program's own English)",
                         "entries::words", True)
        sys.exit(0)
    if sys.argv[1:] == ["--check"]:
        write_step_texts(CHECK_TEXTS, CHECK_PARAMS, "--check", "--task and --check", "check::text")
        sys.exit(0)
    if sys.argv[1:] == ["--course"]:
        write_step_texts(COURSE_TEXTS, COURSE_PARAMS, "--course", "the course (the class summary)",
                         "course::text")
        sys.exit(0)
    if sys.argv[1:] == ["--growth"]:
        write_growth_texts()
    elif sys.argv[1:] == ["--quiz"]:
        write_step_texts(QUIZ_TEXTS, QUIZ_PARAMS, "--quiz", "quiz mode")
    elif sys.argv[1:] == ["--practice"]:
        write_practice_texts()
    elif sys.argv[1:] == ["--lessons"]:
        write_lesson_texts()
    else:
        main()
