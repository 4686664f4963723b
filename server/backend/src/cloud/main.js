'use strict';
// The game's cloud functions, one file per concern. Every function answers through reply.js.

require('./functions/account');
require('./functions/cards');
require('./functions/battles');
require('./functions/rewards');
require('./functions/challenges');
require('./functions/friends');
require('./functions/purchases');
require('./functions/tutorial');

if (require('./player').serverSettings().testHooks) require('./testHooks').defineTestHooks();
