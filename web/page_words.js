// The page's own words in its two languages.
'use strict';

(function (L) {
  const WORDS = {
    en: {
      back: 'Back',
      next: 'Next',
      runOn: 'Run on',
      hold: 'Pause',
      goOn: 'Go on',
      skip: 'Skip phase',
      pause: 'Pause between steps',
      ms: (ms) => ms + ' ms',
      step: (record) =>
        'Step ' + record.step + (record.phaseTitle ? ' (' + record.phaseTitle + ')' : '') + ': ' + record.text,
      question: 'Question: ',
      move: (number, attempt) => 'Move ' + number + (attempt > 1 ? ', try ' + attempt : '') + ': ',
      nodeHint: 'Or click the node marked with its letter in the drawing.',
      wrongDrawing: 'The lists after that move',
      download: 'Download results',
      terminal: 'Terminal',
      terminalHint: 'Terminal: Esc, or Tab on an empty line, leaves it.',
      keys:
        'Keys outside the terminal: Left goes back, Right or Enter goes on, S skips the phase, Space runs on, ' +
        '+ and - change the pause; at a question or a move, its letter answers.',
      replaying: 'Replaying the shared lesson without pauses…',
      results: 'After the steps: ',
    },
    zh: {
      back: '上一步',
      next: '下一步',
      runOn: '连续播放',
      hold: '暂停',
      goOn: '继续',
      skip: '跳过本阶段',
      pause: '步间停顿',
      ms: (ms) => ms + ' 毫秒',
      step: (record) =>
        '第 ' + record.step + ' 步' + (record.phaseTitle ? '（' + record.phaseTitle + '）' : '') + '：' + record.text,
      question: '题目：',
      move: (number, attempt) => '第 ' + number + ' 次操作' + (attempt > 1 ? '，第 ' + attempt + ' 次尝试' : '') + '：',
      nodeHint: '也可以点击图中标有字母的结点。',
      wrongDrawing: '这一操作之后的链表',
      download: '下载结果',
      terminal: '终端',
      terminalHint: '终端：按 Esc（或在空行按 Tab）离开。',
      keys: '终端之外的按键：左箭头后退，右箭头或 Enter 前进，S 跳过本阶段，空格连续播放，+ 和 - 调整停顿；答题或操作时按选项的字母。',
      replaying: '正在不停顿地重放分享的课程…',
      results: '步骤之后：',
    },
  };

  Object.assign(L, { WORDS });
})(window.Linklist);
